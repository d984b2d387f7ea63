// The overview row of each dungeon kind.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/StageEnums.h"

struct DungeonInfo {
    int dungeon_id = 0;
    DungeonType dungeon_type{};
    int cost_camp_silver = 0;
    int cost_camp_silver_lv_plus = 0;
    std::string dungeon_name;
    std::string dungeon_desc_1;

    static const TableColumns<DungeonInfo>& Columns();
};

class DungeonInfor : public GameTable<DungeonInfo> {
public:
    static constexpr const char* kTableName = "DungeonInfor";
};
