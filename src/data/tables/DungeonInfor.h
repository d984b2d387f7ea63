// The overview row of each dungeon kind.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/GameTable.h"
#include "data/tables/StageEnums.h"

struct DungeonInfo {
    int dungeon_id = 0;
    DungeonType dungeon_type{};
    int cost_camp_silver = 0;
    int cost_camp_silver_lv_plus = 0;
    std::string dungeon_name;
    std::string dungeon_desc_1;

    // What the dungeon can give, by kind: the Gold, EXP_Hero or Artifact table's distinct rewards;
    // empty for other kinds.
    std::vector<CostItem::Data> GetRewardDatas() const;

    static const TableColumns<DungeonInfo>& Columns();
};

class DungeonInfor : public GameTable<DungeonInfo> {
public:
    static constexpr const char* kTableName = "DungeonInfor";

    // The row of that dungeon kind, or none.
    const DungeonInfo* Get(DungeonType type) const;
};
