// The stages of the Gold dungeon.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/StageInfo.h"

struct DungeonGoldInfo : StageInfo {
    int dungeongold_id = 0;
    int start_silver = 0;
    int limit_time = 0;
    int smelt_cost = 0;

    static const TableColumns<DungeonGoldInfo>& Columns();
};

class DungeonGold : public GameTable<DungeonGoldInfo> {
public:
    static constexpr const char* kTableName = "DungeonGold";

    // Every distinct reward item id of all rows, in the order first met, as CostItem::Data(id, 0).
    std::vector<CostItem::Data> GetRewardDatas() const;
};
