// The rounds of the Artifact dungeon, with rolled artifact rewards.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"
#include "data/tables/StageInfo.h"

struct DungeonRuinInfo : StageInfo {
    int dungeonruin_id = 0;
    int smelt_cost = 0;
    std::vector<ItemCategory> item_categorys;
    std::vector<float> reward_item_rates;
    int silver_start = 0;

    static const TableColumns<DungeonRuinInfo>& Columns();
};

class DungeonRuin : public GameTable<DungeonRuinInfo> {
public:
    static constexpr const char* kTableName = "DungeonRuin";
};
