// The DungeonInfor table's columns and look-ups.
#include "data/tables/DungeonInfor.h"

const TableColumns<DungeonInfo>& DungeonInfo::Columns() {
    static const TableColumns<DungeonInfo> columns{
        {"dungeon_id", &DungeonInfo::dungeon_id},
        {"dungeon_type", &DungeonInfo::dungeon_type},
        {"cost_camp_silver", &DungeonInfo::cost_camp_silver},
        {"cost_camp_silver_lv_plus", &DungeonInfo::cost_camp_silver_lv_plus},
        {"dungeon_name", &DungeonInfo::dungeon_name},
        {"dungeon_desc_1", &DungeonInfo::dungeon_desc_1},
    };
    return columns;
}
