// The spirits: unlock condition, attribute, skill and look.
#pragma once

#include <string>
#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/UnitEnums.h"

// Holds one Spirit row as plain data, filled through Columns(); Spirit is the table that keeps the
// rows and checks their resource names in its load hook.
struct SpiritInfo {
    int spirit_id = 0;
    ContentsLockType unlock_mission_type{};
    int unlock_mission_id = 0;
    int unlock_mission_val = 0;
    CharacterAttribute attribute{};
    int lv_max = 0;
    int skill_attack_id = 0;
    // A row without this column leaves the scale at 0, not 1.
    float res_scale = 0.0f;
    std::string res_name;
    std::string spirit_name;
    std::string spirit_desc;

    static const TableColumns<SpiritInfo>& Columns();
};

class Spirit : public GameTable<SpiritInfo> {
public:
    static constexpr const char* kTableName = "Spirit";

protected:
    // Refuses unsafe resource names.
    void OnLoaded() override;
};
