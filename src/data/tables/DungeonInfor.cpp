// The DungeonInfor table's columns and look-ups.
#include "data/tables/DungeonInfor.h"

#include "data/tables/DungeonBreak.h"
#include "data/tables/DungeonGold.h"
#include "data/tables/DungeonRuin.h"
#include "data/tables/TableLookup.h"

// Describes each dungeon kind and finds what it can give. A row holds no rewards of its own:
// GetRewardDatas picks a stage table by the row's dungeon_type and hands the question to that
// table. DungeonInfor::Get finds the row for a kind by scanning rows, and Columns ties column
// names to fields for GameTable to fill.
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

std::vector<CostItem::Data> DungeonInfo::GetRewardDatas() const {
    switch (dungeon_type) {
        case DungeonType::Gold:
            // When the chart look-up gives null, the case breaks out to the shared empty result.
            if (auto* table = TableLookup::Chart<DungeonGold>())
                return table->GetRewardDatas();
            break;
        case DungeonType::EXP_Hero:
            if (auto* table = TableLookup::Chart<DungeonBreak>())
                return table->GetRewardDatas();
            break;
        case DungeonType::Artifact:
            if (auto* table = TableLookup::Chart<DungeonRuin>())
                return table->GetRewardDatas();
            break;
        default:
            break;
    }
    // Reached both for kinds without a case and for a null chart, so a caller can't tell the two
    // apart by the empty list.
    return {};
}

const DungeonInfo* DungeonInfor::Get(DungeonType type) const {
    return TableLookup::First(rows, [type](const DungeonInfo& row) { return row.dungeon_type == type; });
}
