// The price of each hero level, in four tier groups of hero copies and items.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemType.h"

struct HeroLevelInfo {
    int herolv_id = 0;
    int tier_1_hero_count = 0;
    std::vector<ItemType> tier_1_item_ids;
    std::vector<int> tier_1_item_counts;
    int tier_2_hero_count = 0;
    std::vector<ItemType> tier_2_item_ids;
    std::vector<int> tier_2_item_counts;
    int tier_3_hero_count = 0;
    std::vector<ItemType> tier_3_item_ids;
    std::vector<int> tier_3_item_counts;
    int tier_4_hero_count = 0;
    std::vector<ItemType> tier_4_item_ids;
    std::vector<int> tier_4_item_counts;

    static const TableColumns<HeroLevelInfo>& Columns();
};

class HeroLv : public GameTable<HeroLevelInfo> {
public:
    static constexpr const char* kTableName = "HeroLv";

    // The row of that level, or none.
    const HeroLevelInfo* Get(int level) const;
    // The price of raising a hero of that tier from a level (0 counts as 1): the copies of the hero
    // first, then each item of the tier group; empty for a tier outside 1..4 or a level without a row.
    std::vector<CostItem::Data> GetLevelupCosts(int heroId, int level, int tier) const;
};
