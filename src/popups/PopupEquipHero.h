// The placement popup that puts the selected hero into a slot of the current preset: for now the hero it
// was opened for, by name.
#pragma once

#include "base/TextTable.h"
#include "data/player/PlayerListRecords.h"
#include "data/tables/Hero.h"
#include "popups/FeaturePopup.h"

class PopupEquipHero : public FeaturePopup {
public:
    HeroListData data;

    void SetData(const HeroListData& hero) {
        data = hero;
        SetDesc(hero.info ? TextTable::Get(hero.info->hero_name) : std::string());
    }
};
