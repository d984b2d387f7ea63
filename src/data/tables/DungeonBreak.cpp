// The DungeonBreak table's columns and look-ups.
#include "data/tables/DungeonBreak.h"

#include "data/tables/DistinctRewardIds.h"

// Describes the rounds fought against heroes: the shared StageInfo columns come first, then the
// hero columns. Enemies are built from the four hero lists of a row, while the reward list is
// gathered over all rows.
const TableColumns<DungeonBreakInfo>& DungeonBreakInfo::Columns() {
    static const TableColumns<DungeonBreakInfo> columns{
        StageInfo::ColumnsOf<DungeonBreakInfo>(),
        {
            {"dungeonbreak_id", &DungeonBreakInfo::dungeonbreak_id},
            {"hero_locations", &DungeonBreakInfo::hero_locations},
            {"hero_ids", &DungeonBreakInfo::hero_ids},
            {"hero_lvs", &DungeonBreakInfo::hero_lvs},
            {"hero_ratings", &DungeonBreakInfo::hero_ratings},
        }};
    return columns;
}

std::vector<StageInfo::UnitData> DungeonBreakInfo::GetEnemyDatas() const {
    return BuildUnits(hero_ids, hero_lvs, hero_ratings, hero_locations, true);
}

// Rows with reward ids 5, 7 and 7, 9 give three entries: 5, 7, 9.
std::vector<CostItem::Data> DungeonBreak::GetRewardDatas() const {
    std::vector<CostItem::Data> rewards;
    for (int id : DistinctRewardIds(rows))
        rewards.emplace_back(id, 0);
    return rewards;
}
