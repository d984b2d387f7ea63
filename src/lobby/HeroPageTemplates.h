// The hero page's row templates: heroes, preset tabs and spirits (the shared rows), sort options,
// artifacts (a list row and a larger slot) and potential lines. Each row's root is named after its view
// class.
#pragma once

#include "core/UnitRowTemplates.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

class ArtifactListItem;
class SpiritAttackListItem;

class HeroPageTemplates {
public:
    static constexpr const char* kHero = UnitRowTemplates::kHero;
    // The same row at 0.7 of its size (the preset's slots).
    static constexpr const char* kHeroSmall = UnitRowTemplates::kHeroSmall;
    static constexpr const char* kPresetTab = UnitRowTemplates::kPresetTab;
    static constexpr const char* kSort = "Prefabs/Lobby/HeroSortListItem";
    static constexpr const char* kSpirit = UnitRowTemplates::kSpirit;
    static constexpr const char* kArtifact = "Prefabs/Lobby/ArtifactListItem";
    static constexpr const char* kPoten = "Prefabs/Lobby/ArtifactPotenListItem";

    static void Register();

    // An artifact view of that size (the slots and the fuse's material and result), with its potential
    // lines when asked.
    static ArtifactListItem* ArtifactView(const char* name, engine::GameObject* parent,
                                          engine::Vector2 position, engine::Vector2 size, bool withLines);
    // A spirit skill slot view.
    static SpiritAttackListItem* SkillView(const char* name, engine::GameObject* parent,
                                           engine::Vector2 position, float size);
};
