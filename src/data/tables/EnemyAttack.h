// The attacks of enemies.
#pragma once

#include <string>
#include <vector>

#include "data/tables/AttackInfo.h"

// Reuses AttackTable whole, adding just the table name EnemyAttack.
class EnemyAttack : public AttackTable {
public:
    static constexpr const char* kTableName = "EnemyAttack";
};
