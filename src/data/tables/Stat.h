// The stat lines shown in the hero stat list.
#pragma once

#include <string>
#include <vector>

#include "data/tables/CombatEnums.h"
#include "data/tables/GameTable.h"

// Holds one Stat row as plain data, filled through Columns(); Stat is the table that keeps the
// rows and checks their icon names in its load hook.
struct StatInfo {
    int stat_id = 0;
    std::string stat_name;
    std::string stat_desc;
    StatType stat_type{};
    StatDataType stat_data_type{};
    float stat_val_def = 0.0f;
    float stat_val_max = 0.0f;
    float stat_val_unit = 0.0f;
    int stat_data_round = 0;
    // A row without this column reads as false, so a stat has to be switched on explicitly in the
    // data.
    bool showing_use = false;
    int showing_order = 0;
    std::string stat_icon;

    static const TableColumns<StatInfo>& Columns();
};

class Stat : public GameTable<StatInfo> {
public:
    static constexpr const char* kTableName = "Stat";

protected:
    // Refuses unsafe resource names.
    void OnLoaded() override;
};
