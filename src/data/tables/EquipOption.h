// The random options battle equipment can roll, with their weights per tier.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/tables/CombatEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/StageEnums.h"

// One rolled option of a battle equipment item: an EquipOption row and its level (from 1).
struct EquipOptionRoll {
    int optionId = 0;
    int level = 1;

    bool operator==(const EquipOptionRoll&) const = default;
};

struct EquipOptionInfo {
    int equipoption_id = 0;
    DungeonType dungeon_type{};
    EquipmentType equip_type{};
    int buff_id = 0;
    std::vector<float> buff_vals;
    int tier_min = 0;
    std::vector<float> tier_rates;

    static const TableColumns<EquipOptionInfo>& Columns();
};

class EquipOption : public GameTable<EquipOptionInfo> {
public:
    static constexpr const char* kTableName = "EquipOption";

    // The rows of that dungeon and kind whose tier_min is at most the tier, in table order.
    std::vector<const EquipOptionInfo*> GetCandidates(DungeonType dungeonType, EquipmentType equipType,
                                                      int equipTier) const;
    // One candidate drawn by its tier_rates entry for the tier, at level 1; none without candidates.
    std::optional<EquipOptionRoll> GetRandomBuff(DungeonType dungeonType, EquipmentType equipType,
                                                 int equipTier) const;
    // The options of a new item: one draw, plus 2 x (tier - lowest candidate tier_min) more; empty
    // without candidates. Draws are independent, so an option may repeat.
    std::vector<EquipOptionRoll> GetInitBuff(DungeonType dungeonType, EquipmentType equipType,
                                             int equipTier) const;
};
