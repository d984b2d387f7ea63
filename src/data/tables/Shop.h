// The shop products: section, price, contents, unlock and sale window.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"
#include "engine/DateTime.h"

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

    // One CostItem::Data(product_categorys[i], product_ids[i], product_counts[i]) per entry, in order.
    std::vector<CostItem::Data> GetRewardDatas() const;

    // The price CostItem::Data(cost_category, cost_id, cost_count). An AccountDaily row selling a hero
    // first is priced by that hero's tier: x2 for tier 2, x5 for tier 3, x10 for tier 4.
    CostItem::Data GetPurchaseCost() const;
    // Whether the row is on sale at that game-clock time: always when purchase_start equals
    // purchase_end, else in [purchase_start, purchase_end) by whole seconds; never when a text does
    // not read as "yyyy-MM-dd HH:mm:ss".
    bool IsInSaleWindow(const engine::DateTime& clock) const;

    static const TableColumns<ShopInfo>& Columns();
};

class Shop : public GameTable<ShopInfo> {
public:
    static constexpr const char* kTableName = "Shop";

    // Whole seconds from the clock to purchase_end of the first Pass row on sale then; 0 when no pass is
    // on sale (the table is expected to hold one).
    int CurrentSeasonRemainTime(const engine::DateTime& clock) const;

protected:
    // Refuses unsafe resource names.
    void OnLoaded() override;
};
