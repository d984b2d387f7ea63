// The Spirit table's columns and look-ups.
#include "data/tables/Spirit.h"

#include "data/tables/ResourceName.h"

// Ties the Spirit column names to the SpiritInfo members that receive their cells, and runs the
// resource name check over the loaded rows.
const TableColumns<SpiritInfo>& SpiritInfo::Columns() {
    static const TableColumns<SpiritInfo> columns{
        {"spirit_id", &SpiritInfo::spirit_id},
        {"unlock_mission_type", &SpiritInfo::unlock_mission_type},
        {"unlock_mission_id", &SpiritInfo::unlock_mission_id},
        {"unlock_mission_val", &SpiritInfo::unlock_mission_val},
        {"attribute", &SpiritInfo::attribute},
        {"lv_max", &SpiritInfo::lv_max},
        {"skill_attack_id", &SpiritInfo::skill_attack_id},
        {"res_scale", &SpiritInfo::res_scale},
        {"res_name", &SpiritInfo::res_name},
        {"spirit_name", &SpiritInfo::spirit_name},
        {"spirit_desc", &SpiritInfo::spirit_desc},
    };
    return columns;
}

// Only res_name goes through the check; the table name, row id and column name are passed with it
// to identify the cell. A new resource column needs its own call here.
void Spirit::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.res_name, kTableName, row.spirit_id, "res_name");
    }
}
