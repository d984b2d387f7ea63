// A battle item lying on a bench cell (a cost item or an equipment item) and the record it holds.
#include "battle/units/BattleItem.h"

const Equipment::Data* BattleItem::GetEquipmentData() const {
    return battleItemData.equipmentData ? &*battleItemData.equipmentData : nullptr;
}

bool BattleItem::Merge(const Equipment::Data& equipment) {
    if (!battleItemData.equipmentData)
        return false;
    int before = battleItemData.equipmentData->tier;
    battleItemData.equipmentData->Merge(equipment);
    return battleItemData.equipmentData->tier != before;
}

void BattleItem::SetEquipmentData(const Equipment::Data& equipment) {
    battleItemData.equipmentData = equipment;
    battleItemData.data.reset();
}

void BattleItem::SetData(const CostItem::Data& cost) {
    battleItemData.data = cost;
    battleItemData.equipmentData.reset();
}
