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

    // Each reward of item_categorys rolled on its own with its reward_item_rates percent; the successes
    // in column order. Empty without reward_item_ids.
    std::vector<CostItem::Data> GetRewardDatas() const override;
    // Every reward, without the rolls.
    std::vector<CostItem::Data> GetMaxRewardDatas() const;

    static const TableColumns<DungeonRuinInfo>& Columns();
};

class DungeonRuin : public GameTable<DungeonRuinInfo> {
public:
    static constexpr const char* kTableName = "DungeonRuin";

    // Every distinct reward id of all rows, in the order first met, as {Artifact, id, 0}.
    std::vector<CostItem::Data> GetRewardDatas() const;
};
