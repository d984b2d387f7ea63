// The possible contents of each random box and their weights.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

struct RandomboxContainInfo {
    int randomboxcontain_id = 0;
    int randombox_id = 0;
    std::vector<ItemCategory> item_category;
    std::vector<int> item_ids;
    std::vector<int> item_counts_min;
    std::vector<int> item_counts_max;
    int hero_count = 0;
    std::vector<float> hero_rates;
    float randomboxcontain_rate = 0.0f;

    // One opening of this content: each item with a count drawn uniformly in [min, max) (equal bounds
    // give min), then hero_count heroes, each of tier GetIdxFromRates(hero_rates) + 1 drawn uniformly
    // among that tier's showing_use heroes. A tier without such a hero gives nothing, with a log line.
    std::vector<CostItem::Data> GetRewardDatas() const;

    static const TableColumns<RandomboxContainInfo>& Columns();
};

class RandomboxContain : public GameTable<RandomboxContainInfo> {
public:
    static constexpr const char* kTableName = "RandomboxContain";
};
