// The row templates of the hero, spirit and preset-tab views shared by the lobby's hero page and the
// popups: a hero card at full and small size, a spirit card and a preset tab.
#pragma once

class UnitRowTemplates {
public:
    static constexpr const char* kHero = "Prefabs/List/HeroListItem";
    static constexpr const char* kHeroSmall = "Prefabs/List/HeroListItemSmall";
    static constexpr const char* kPresetTab = "Prefabs/List/HeroPresetTabListItem";
    static constexpr const char* kSpirit = "Prefabs/List/SpiritListItem";

    static void Register();
};
