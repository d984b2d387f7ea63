// The Equip table's columns and look-ups.
#include "data/tables/Equip.h"

#include "data/tables/ResourceName.h"

#include "data/tables/TableLookup.h"
#include "engine/Random.h"

// Finds equipment rows by id, by kind and tier, or by chance within a tier. GetInfo is the entry
// that accepts None and Random as kinds; a concrete kind goes on to Find, which matches exactly.
// The look-ups scan rows, with no index to keep in step.
const TableColumns<EquipInfo>& EquipInfo::Columns() {
    static const TableColumns<EquipInfo> columns{
        {"equip_id", &EquipInfo::equip_id},     {"dungeon_type", &EquipInfo::dungeon_type},
        {"equip_type", &EquipInfo::equip_type}, {"tier", &EquipInfo::tier},
        {"buff_id", &EquipInfo::buff_id},       {"buff_val", &EquipInfo::buff_val},
        {"equip_name", &EquipInfo::equip_name}, {"equip_desc", &EquipInfo::equip_desc},
        {"equip_icon", &EquipInfo::equip_icon},
    };
    return columns;
}

const EquipInfo* Equip::Get(int equipId) const {
    return TableLookup::First(rows, [equipId](const EquipInfo& row) { return row.equip_id == equipId; });
}

const EquipInfo* Equip::Find(EquipmentType type, int tier) const {
    return TableLookup::First(
        rows, [&](const EquipInfo& row) { return row.equip_type == type && row.tier == tier; });
}

const EquipInfo* Equip::GetInfo(EquipmentType type, int tier) const {
    if (type != EquipmentType::None && type != EquipmentType::Random)
        return Find(type, tier);
    // The tier is the sole filter, so a draw can return a row of any equip_type or dungeon_type.
    auto ofTier = TableLookup::All(rows, [tier](const EquipInfo& row) { return row.tier == tier; });
    // An empty list must stop here, as there would be no element to index below.
    if (ofTier.empty())
        return nullptr;
    // The upper bound has to be exclusive: 3 rows need an index from 0 to 2.
    return ofTier[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(ofTier.size())))];
}

void Equip::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.equip_icon, kTableName, row.equip_id, "equip_icon");
    }
}
