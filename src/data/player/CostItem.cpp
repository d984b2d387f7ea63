// CostItem::Data texts and reward merging.
#include "data/player/CostItem.h"

#include <fmt/format.h>

#include <algorithm>
#include <tuple>

std::string CostItem::Data::ToString() const {
    return fmt::format("category : {} | itemType : {} | typeId : {} | amount : {} | duration : {}",
                       EnumNames::ToString(category), EnumNames::ToString(itemType), typeId, amount,
                       duration);
}

std::string CostItem::Data::GetLog() const {
    return fmt::format("{}_{}", EnumNames::ToString(category), typeId);
}

std::vector<CostItem::Data> CostItem::Summary(const std::vector<Data>& items) {
    std::vector<Data> merged;
    for (const auto& item : items) {
        auto same = [&](const Data& m) {
            return std::tie(m.category, m.itemType, m.typeId) ==
                   std::tie(item.category, item.itemType, item.typeId);
        };
        auto it = std::find_if(merged.begin(), merged.end(), same);
        if (it != merged.end()) {
            it->amount += item.amount;
            continue;
        }
        Data fresh;
        fresh.category = item.category;
        fresh.itemType = item.itemType;
        fresh.typeId = item.typeId;
        fresh.amount = item.amount;
        merged.push_back(fresh);
    }
    return merged;
}
