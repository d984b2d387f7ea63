// CostItem::Data values built from Item rows, and the names and icons read from the game tables.
#include "data/DataManager.h"
#include "data/player/CostItem.h"
#include "data/tables/Item.h"
#include "engine/Log.h"

namespace {

template <typename Match>
const ItemInfo* FindItem(Match match) {
    DataManager* store = DataManager::Current();
    Item* items = store != nullptr ? store->GetChart<Item>() : nullptr;
    if (items == nullptr)
        return nullptr;
    for (const auto& row : items->rows) {
        if (match(row))
            return &row;
    }
    return nullptr;
}

const ItemInfo* ItemById(int itemId) {
    return FindItem([itemId](const ItemInfo& row) { return row.item_id == itemId; });
}

const ItemInfo* ItemByType(ItemType type) {
    return FindItem([type](const ItemInfo& row) { return row.item_type == type; });
}

}  // namespace

void CostItem::Data::FromItemRow(const ItemInfo& row) {
    category = row.item_category;
    itemType = row.item_type;
    typeId = row.item_category == ItemCategory::Currency ? row.item_id : row.link_chart_id;
}

CostItem::Data::Data(const ItemInfo& row) {
    FromItemRow(row);
}

CostItem::Data::Data(ItemType type, int count)
    : category(ItemCategory::Currency), itemType(type), amount(count) {
    if (const ItemInfo* row = ItemByType(type)) {
        FromItemRow(*row);
    } else {
        engine::Log::Warning("CostItem: no Item row of type {}", EnumNames::ToString(type));
    }
}

CostItem::Data::Data(ItemCategory kind, int id, int count) : category(kind), typeId(id), amount(count) {
    if (kind != ItemCategory::Currency)
        return;
    if (const ItemInfo* row = ItemById(id)) {
        FromItemRow(*row);
    } else {
        engine::Log::Warning("CostItem: no Item row of id {}", id);
    }
}

CostItem::Data::Data(int itemId, int count) : typeId(itemId), amount(count) {
    if (const ItemInfo* row = ItemById(itemId)) {
        FromItemRow(*row);
    } else {
        engine::Log::Warning("CostItem: no Item row of id {}", itemId);
    }
}
