// A battle equipment item: its kind and tier, the merge test and the tier rise of two equal items.
#include "battle/units/Equipment.h"

#include <algorithm>

#include "data/tables/Equip.h"

Equipment::Data::Data(const EquipInfo& row)
    : info(&row), equipId(row.equip_id), equipType(row.equip_type), tier(row.tier) {}

bool Equipment::Data::IsMergeEqual(const Data& other) const {
    return equipType == other.equipType && tier == other.tier && tier < MaxTier;
}

Equipment::Data& Equipment::Data::Merge(const Data& other) {
    if (!IsMergeEqual(other))
        return *this;
    tier = std::min(tier + 1, MaxTier);
    return *this;
}
