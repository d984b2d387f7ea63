// The hero detail popup, opened by a tap on a hero: for now the hero it was opened for, by name.
#pragma once

#include "base/TextTable.h"
#include "data/player/PlayerListRecords.h"
#include "data/tables/Hero.h"
#include "popups/FeaturePopup.h"

class PopupHeroInfo : public FeaturePopup {
public:
    HeroListData data;

    void SetData(const HeroListData& hero) {
        data = hero;
        SetDesc(hero.info ? TextTable::Get(hero.info->hero_name) : std::string());
    }
};
