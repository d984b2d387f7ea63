// The grade bonuses of enemies, one row per grade.
#pragma once

#include <string>
#include <vector>

#include "data/tables/CharacterRatingInfo.h"
#include "data/tables/GameTable.h"

struct EnemyRatingInfo : CharacterRatingInfo {
    int enemyrating_id = 0;

    static const TableColumns<EnemyRatingInfo>& Columns();
};

class EnemyRating : public GameTable<EnemyRatingInfo> {
public:
    static constexpr const char* kTableName = "EnemyRating";

    // The row of that grade, or none.
    const EnemyRatingInfo* Get(int grade) const;
};
