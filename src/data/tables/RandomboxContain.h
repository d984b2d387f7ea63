// The possible contents of each random box and their weights.
#pragma once

#include <string>
#include <vector>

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

    static const TableColumns<RandomboxContainInfo>& Columns();
};

class RandomboxContain : public GameTable<RandomboxContainInfo> {
public:
    static constexpr const char* kTableName = "RandomboxContain";
};
