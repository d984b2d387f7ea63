// CostItem::Data texts.
#include "data/player/CostItem.h"

#include <fmt/format.h>

std::string CostItem::Data::ToString() const {
    return fmt::format("category : {} | itemType : {} | typeId : {} | amount : {} | duration : {}",
                       EnumNames::ToString(category), EnumNames::ToString(itemType), typeId, amount,
                       duration);
}

// The item type, amount and duration are left out, so two values of the same category and typeId
// give the same text.
std::string CostItem::Data::GetLog() const {
    return fmt::format("{}_{}", EnumNames::ToString(category), typeId);
}
