// Loading a hero's or a spirit's skeletal animation into a view and choosing its skin (skins named
// res + "_" + two-digit index, "default" being the set-up skin).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/SkeletonAnimation.h"
#include "engine/render/SkeletonData.h"
#include "engine/ui/SkeletonGraphic.h"

namespace ExtensionMethods {

// "hero01" and 2 give "hero01_02".
std::string SkinName(std::string_view res, int skinIdx);
// The resource paths of a hero's and a spirit's skeleton asset.
std::string HeroSkeletonPath(std::string_view res);
std::string SpiritSkeletonPath(std::string_view res);

void LoadSkeletonData(engine::SkeletonGraphic* view, const std::string& res, int skinIdx);
void LoadSpiritSkeletonData(engine::SkeletonGraphic* view, const std::string& res, int skinIdx);
// Gives the view the asset with the skin res_NN, or the asset's first skin not named "default".
void ChangeSkeletonData(engine::SkeletonGraphic* view, std::shared_ptr<const engine::SkeletonData> asset,
                        const std::string& res, int skinIdx);
// A unit in battle: the skin res_NN; a skin the asset lacks keeps the current one (logged).
void ChangeSkin(engine::SkeletonAnimation* skeleton, const std::string& res, int skinIdx);
// A view: the skin res_NN when the skeleton has it, else its first skin not named "default".
void ChangeSkin(engine::SkeletonGraphic* view, const std::string& res, int skinIdx);
void SetSkin(engine::SkeletonGraphic* view, const std::string& skinName);

}  // namespace ExtensionMethods
