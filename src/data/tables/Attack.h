// The attacks of heroes (normal and one skill row per level).
#pragma once

#include <string>
#include <vector>

#include "data/tables/AttackInfo.h"

class Attack : public AttackTable {
public:
    static constexpr const char* kTableName = "Attack";
};
