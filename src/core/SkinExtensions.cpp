// Loading skeletal animations into views and choosing their skins.
#include "core/SkinExtensions.h"

#include <cstdio>

#include "engine/Log.h"

namespace ExtensionMethods {

namespace {

// Builds skeleton views from their assets and switches skins on existing skeletons. The two load
// functions form a path and pass the asset to ChangeSkeletonData, which picks the skin before
// initializing the view; the ChangeSkin overloads and SetSkin work on a skeleton already there.
// Graphic views accept a substitute skin through WantedOrFallback, while a battle unit keeps its
// present one. A null view, asset or skeleton leaves things unchanged.
const engine::Skin* FirstSkinNotDefault(const engine::SkeletonData& data) {
    for (const engine::Skin& skin : data.skins()) {
        if (skin.name() != "default")
            return &skin;
    }
    return nullptr;
}

// The skin res_NN of the data, else its first skin not named "default"; none when it has neither.
const engine::Skin* WantedOrFallback(const engine::SkeletonData& data, const std::string& wanted) {
    if (const engine::Skin* skin = data.FindSkin(wanted))
        return skin;
    return FirstSkinNotDefault(data);
}

}  // namespace

// The index is padded to at least two digits, not cut to two: 2 gives "_02" and 123 gives "_123".
// The buffer holds any 32-bit int.
std::string SkinName(std::string_view res, int skinIdx) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", skinIdx);
    return std::string(res) + "_" + digits;
}

// Folder and asset share the name: "hero01" gives "Character/Player/hero01/hero01".
std::string HeroSkeletonPath(std::string_view res) {
    return "Character/Player/" + std::string(res) + "/" + std::string(res);
}

std::string SpiritSkeletonPath(std::string_view res) {
    return "Spirit/" + std::string(res) + "/" + std::string(res);
}

void LoadSkeletonData(engine::SkeletonGraphic* view, const std::string& res, int skinIdx) {
    // If the load yields null, ChangeSkeletonData returns early and the view keeps what it had.
    ChangeSkeletonData(view, engine::SkeletonData::Load(HeroSkeletonPath(res)), res, skinIdx);
}

void LoadSpiritSkeletonData(engine::SkeletonGraphic* view, const std::string& res, int skinIdx) {
    ChangeSkeletonData(view, engine::SkeletonData::Load(SpiritSkeletonPath(res)), res, skinIdx);
}

void ChangeSkeletonData(engine::SkeletonGraphic* view, std::shared_ptr<const engine::SkeletonData> asset,
                        const std::string& res, int skinIdx) {
    if (!view || !asset)
        return;
    // The skin is chosen while this function still holds the asset, which is moved away below, and
    // is named before Initialize builds the skeleton. If no skin qualifies, the view's earlier
    // initial skin name stays.
    if (const engine::Skin* skin = WantedOrFallback(*asset, SkinName(res, skinIdx)))
        view->SetInitialSkinName(skin->name());
    view->SetSkeletonDataAsset(std::move(asset));
    view->Initialize(true);
}

void ChangeSkin(engine::SkeletonAnimation* skeleton, const std::string& res, int skinIdx) {
    if (!skeleton || !skeleton->skeleton())
        return;
    const std::string wanted = SkinName(res, skinIdx);
    // Checked before anything is touched, so a missing skin leaves both the skin and the slots as
    // they were.
    if (!skeleton->skeleton()->data().FindSkin(wanted)) {
        engine::Log::Warning("Skeleton {} has no skin {}; the skin stays {}", res, wanted,
                             skeleton->skeleton()->skinName());
        return;
    }
    skeleton->skeleton()->SetSkin(wanted);
    // Puts the slots back to their setup attachments, so that pieces of the previous skin do not
    // linger.
    skeleton->skeleton()->SetSlotsToSetupPose();
}

void ChangeSkin(engine::SkeletonGraphic* view, const std::string& res, int skinIdx) {
    if (!view || !view->skeleton())
        return;
    // If "hero01_05" is missing from a skeleton with "default" and "hero01_01", the latter is
    // used; with "default" alone there is nothing to choose.
    const engine::Skin* skin = WantedOrFallback(view->skeleton()->data(), SkinName(res, skinIdx));
    if (!skin) {
        engine::Log::Warning("Skeleton {} has no skin to show; the skin stays", res);
        return;
    }
    view->skeleton()->SetSkin(skin->name());
    view->skeleton()->SetSlotsToSetupPose();
}

void SetSkin(engine::SkeletonGraphic* view, const std::string& skinName) {
    if (!view || !view->skeleton())
        return;
    // The name is used as given, with no lookup or fallback, so the caller must pass a skin the
    // skeleton has.
    view->skeleton()->SetSkin(skinName);
    view->skeleton()->SetSlotsToSetupPose();
}

}  // namespace ExtensionMethods
