// The season pass steps and their rewards.
#pragma once

#include <string>
#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

// Holds one ShopPass row as plain data, filled through Columns(); ShopPass is the table that keeps
// the rows.
struct ShopPassInfo {
    int shoppass_id = 0;
    PassType pass_type{};
    int shop_id = 0;
    int step = 0;
    // A row carries a single reward, so these are scalars and not parallel lists as in
    // ShopClubInfo.
    ItemCategory reward_category{};
    int reward_id = 0;
    int reward_count = 0;
    int required_pp_count = 0;

    static const TableColumns<ShopPassInfo>& Columns();
};

class ShopPass : public GameTable<ShopPassInfo> {
public:
    static constexpr const char* kTableName = "ShopPass";
};
