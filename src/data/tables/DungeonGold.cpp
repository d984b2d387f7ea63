// The DungeonGold table's columns and look-ups.
#include "data/tables/DungeonGold.h"

#include "data/tables/DistinctRewardIds.h"

// Joins the StageInfo columns with the ones only this dungeon has, in a list built on first use,
// and gathers the table's rewards from its loaded rows.
const TableColumns<DungeonGoldInfo>& DungeonGoldInfo::Columns() {
    static const TableColumns<DungeonGoldInfo> columns{
        StageInfo::ColumnsOf<DungeonGoldInfo>(),
        {
            {"dungeongold_id", &DungeonGoldInfo::dungeongold_id},
            {"start_silver", &DungeonGoldInfo::start_silver},
            {"limit_time", &DungeonGoldInfo::limit_time},
            {"smelt_cost", &DungeonGoldInfo::smelt_cost},
        }};
    return columns;
}

// Works on the current rows at each call; an empty table gives an empty list.
std::vector<CostItem::Data> DungeonGold::GetRewardDatas() const {
    std::vector<CostItem::Data> rewards;
    for (int id : DistinctRewardIds(rows))
        rewards.emplace_back(id, 0);
    return rewards;
}
