// The shop products: section, price, contents, unlock and sale window.
#pragma once

#include <string>
#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

struct ShopInfo {
    int shop_id = 0;
    ShopCategory category{};
    ShopSubCategory category_sub{};
    int sort_index = 0;
    ShopPeriodType purchase_renew_type{};
    int purchase_limit_count = 0;
    ItemCategory cost_category{};
    int cost_id = 0;
    int cost_count = 0;
    std::vector<ItemCategory> product_categorys;
    std::vector<int> product_ids;
    std::vector<int> product_counts;
    MissionType unlock_mission_type{};
    int unlock_mission_id = 0;
    int unlock_mission_value = 0;
    int unlock_time_limt = 0;
    std::string purchase_start;
    std::string purchase_end;
    ShopLabelType product_label_type{};
    int product_label_val = 0;
    std::string product_name;
    std::string product_desc1;
    std::string res_name;
    bool recommend_popup = false;
    MissionType recommend_mission_type{};
    int recommend_mission_id = 0;
    int recommend_mission_value = 0;
    int recommend_time_limit = 0;
    std::string recommend_res;
    int purchase_limit_time = 0;

    static const TableColumns<ShopInfo>& Columns();
};

class Shop : public GameTable<ShopInfo> {
public:
    static constexpr const char* kTableName = "Shop";
};
