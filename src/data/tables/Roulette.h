// The roulette rewards and their weights.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

// Represents one roulette entry with a single reward, so reward_ids is one number despite its
// plural name, and gives GameTable its row type and name.
struct RouletteInfo {
    int roulette_id = 0;
    ItemCategory reward_category{};
    int reward_ids = 0;
    int reward_count = 0;
    float reward_rate = 0.0f;

    static const TableColumns<RouletteInfo>& Columns();
};

class Roulette : public GameTable<RouletteInfo> {
public:
    static constexpr const char* kTableName = "Roulette";
};
