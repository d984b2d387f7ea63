// The battle equipment items: kind, tier and base buff.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/CombatEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/StageEnums.h"

struct EquipInfo {
    int equip_id = 0;
    DungeonType dungeon_type{};
    EquipmentType equip_type{};
    int tier = 0;
    int buff_id = 0;
    float buff_val = 0.0f;
    std::string equip_name;
    std::string equip_desc;
    std::string equip_icon;

    static const TableColumns<EquipInfo>& Columns();
};

class Equip : public GameTable<EquipInfo> {
public:
    static constexpr const char* kTableName = "Equip";

    // The row of that equip_id, or none.
    const EquipInfo* Get(int equipId) const;
    // The first row of that equip_type and tier, or none.
    const EquipInfo* Find(EquipmentType type, int tier) const;
    // For a kind other than None and Random, Find(type, tier); for None or Random a row drawn uniformly
    // among every row of that tier (any kind, any dungeon); none when the tier has no row.
    const EquipInfo* GetInfo(EquipmentType type, int tier) const;

protected:
    // Refuses unsafe resource names.
    void OnLoaded() override;
};
