// The daily shop offers by account level.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

// Holds one ShopDaily row as plain data, filled through Columns(); ShopDaily is the table that
// keeps the rows.
struct ShopDailyInfo {
    int shopdaily_id = 0;
    int account_lv = 0;
    int slot_count = 0;
    // The six list columns are read independently of each other, so reading a row does not check
    // that their lengths agree.
    std::vector<ItemCategory> product_categorys;
    std::vector<int> product_ids;
    std::vector<int> product_counts;
    std::vector<ItemCategory> cost_types;
    std::vector<int> cost_ids;
    std::vector<int> cost_counts;

    static const TableColumns<ShopDailyInfo>& Columns();
};

class ShopDaily : public GameTable<ShopDailyInfo> {
public:
    static constexpr const char* kTableName = "ShopDaily";
};
