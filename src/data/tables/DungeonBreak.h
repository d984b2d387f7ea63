// The rounds of the hero experience dungeon, fought against heroes.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/StageInfo.h"

struct DungeonBreakInfo : StageInfo {
    int dungeonbreak_id = 0;
    std::vector<std::string> hero_locations;
    std::vector<int> hero_ids;
    std::vector<int> hero_lvs;
    std::vector<int> hero_ratings;

    // The round's heroes (hero_ids, hero_lvs, hero_ratings, hero_locations), described by the Hero tables.
    std::vector<UnitData> GetEnemyDatas() const override;

    static const TableColumns<DungeonBreakInfo>& Columns();
};

class DungeonBreak : public GameTable<DungeonBreakInfo> {
public:
    static constexpr const char* kTableName = "DungeonBreak";

    // Every distinct reward item id of all rows, in the order first met, as CostItem::Data(id, 0).
    std::vector<CostItem::Data> GetRewardDatas() const;
};
