// A battle item lying on a bench cell (a cost item or an equipment item) and the record it holds.
#pragma once

#include <optional>

#include "battle/units/Equipment.h"
#include "data/player/CostItem.h"

class BattleItem {
public:
    // Exactly one of the two is set for a real item; both empty for a blank record.
    struct Data {
        std::optional<CostItem::Data> data;
        std::optional<Equipment::Data> equipmentData;
        bool isGet = false;  // dropped by a dying enemy

        Data() = default;
        explicit Data(const CostItem::Data& cost) : data(cost) {}
        Data(const Equipment::Data& equipment, bool get) : equipmentData(equipment), isGet(get) {}

        bool IsEquipment() const { return equipmentData.has_value(); }
    };

    BattleItem() = default;
    virtual ~BattleItem() = default;

    Data battleItemData;

    // The equipment shown, or null.
    const Equipment::Data* GetEquipmentData() const;
    // Merges the equipment into its own; true only when the tier rose.
    bool Merge(const Equipment::Data& equipment);
    // Shows an equipment item (the cost record is cleared).
    virtual void SetEquipmentData(const Equipment::Data& equipment);
    // Shows a cost item.
    virtual void SetData(const CostItem::Data& cost);
};
