// The grade bonuses of heroes, one row per grade.
#pragma once

#include <string>
#include <vector>

#include "data/tables/CharacterRatingInfo.h"
#include "data/tables/GameTable.h"

struct HeroRatingInfo : CharacterRatingInfo {
    int herorating_id = 0;

    static const TableColumns<HeroRatingInfo>& Columns();
};

class HeroRating : public GameTable<HeroRatingInfo> {
public:
    static constexpr const char* kTableName = "HeroRating";

    // The row of that grade, or none.
    const HeroRatingInfo* Get(int grade) const;
};
