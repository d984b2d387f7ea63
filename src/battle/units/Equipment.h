// A battle equipment item: its kind and tier, the merge test and the tier rise of two equal items.
#pragma once

#include "data/tables/CombatEnums.h"

struct EquipInfo;

class Equipment {
public:
    struct Data {
        static constexpr int MaxTier = 4;

        const EquipInfo* info = nullptr;  // the Equip row, shared with the table (may be absent in a test)
        int equipId = 0;
        EquipmentType equipType = EquipmentType::None;
        int tier = 0;

        Data() = default;
        Data(int id, EquipmentType type, int tierValue) : equipId(id), equipType(type), tier(tierValue) {}
        explicit Data(const EquipInfo& row);

        // Same kind and tier, and a tier that still merges.
        bool IsMergeEqual(const Data& other) const;
        // Absorbs other when the two are merge-equal: the tier rises by one (at most MaxTier). Returns this.
        Data& Merge(const Data& other);
    };
};
