// The Item table's columns and look-ups.
#include "data/tables/Item.h"

#include "data/tables/ResourceName.h"

// Describes the Item table's columns and keeps two indexes over its rows, one by item_id and one
// by item_type. OnLoaded() rebuilds both from the current rows, and Get() and GetFirst() only read
// them.
const TableColumns<ItemInfo>& ItemInfo::Columns() {
    static const TableColumns<ItemInfo> columns{
        {"item_id", &ItemInfo::item_id},
        {"item_name", &ItemInfo::item_name},
        {"item_desc", &ItemInfo::item_desc},
        {"tier", &ItemInfo::tier},
        {"item_category", &ItemInfo::item_category},
        {"item_type", &ItemInfo::item_type},
        {"link_chart_id", &ItemInfo::link_chart_id},
        {"count_def", &ItemInfo::count_def},
        {"count_max", &ItemInfo::count_max},
        {"charge_type", &ItemInfo::charge_type},
        {"charge_Interval", &ItemInfo::charge_Interval},
        {"charge_time", &ItemInfo::charge_time},
        {"charge_count", &ItemInfo::charge_count},
        {"showing_order", &ItemInfo::showing_order},
        {"item_icon", &ItemInfo::item_icon},
    };
    return columns;
}

void Item::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.item_icon, kTableName, row.item_id, "item_icon");
    }
    // Both maps store positions in rows, so positions from an earlier load must not survive into
    // this one.
    byId_.clear();
    firstByType_.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        byId_.emplace(rows[i].item_id, i);
        // emplace ignores a key already present, which is what makes GetFirst() return the
        // earliest row: if rows 2 and 5 share a type, position 2 stays.
        firstByType_.emplace(static_cast<int>(rows[i].item_type), i);
    }
}

const ItemInfo* Item::Get(int itemId) const {
    auto it = byId_.find(itemId);
    return it != byId_.end() ? &rows[it->second] : nullptr;
}

// Uses the same cast to int as OnLoaded(), so the keys match.
const ItemInfo* Item::GetFirst(ItemType type) const {
    auto it = firstByType_.find(static_cast<int>(type));
    return it != firstByType_.end() ? &rows[it->second] : nullptr;
}
