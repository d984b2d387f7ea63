// The catalogue of items and currencies: category, balance type, caps and recharge.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"
#include "data/tables/ItemType.h"

struct ItemInfo {
    int item_id = 0;
    std::string item_name;
    std::string item_desc;
    int tier = 0;
    ItemCategory item_category{};
    ItemType item_type{};
    int link_chart_id = 0;
    int count_def = 0;
    int count_max = 0;
    ItemChargeType charge_type{};
    TimeType charge_Interval{};
    int charge_time = 0;
    int charge_count = 0;
    int showing_order = 0;
    std::string item_icon;

    static const TableColumns<ItemInfo>& Columns();
};

class Item : public GameTable<ItemInfo> {
public:
    static constexpr const char* kTableName = "Item";

    // The row of that item_id, or none.
    const ItemInfo* Get(int itemId) const;
    // The first row (table order) whose item_type is type, or none.
    const ItemInfo* GetFirst(ItemType type) const;

protected:
    void OnLoaded() override;

private:
    std::unordered_map<int, size_t> byId_;
    std::unordered_map<int, size_t> firstByType_;
};
