// The Stat table's columns and look-ups.
#include "data/tables/Stat.h"

#include "data/tables/ResourceName.h"

// Ties the Stat column names to the StatInfo members that receive their cells, and runs the
// resource name check over the icons of the loaded rows.
const TableColumns<StatInfo>& StatInfo::Columns() {
    static const TableColumns<StatInfo> columns{
        {"stat_id", &StatInfo::stat_id},
        {"stat_name", &StatInfo::stat_name},
        {"stat_desc", &StatInfo::stat_desc},
        {"stat_type", &StatInfo::stat_type},
        {"stat_data_type", &StatInfo::stat_data_type},
        {"stat_val_def", &StatInfo::stat_val_def},
        {"stat_val_max", &StatInfo::stat_val_max},
        {"stat_val_unit", &StatInfo::stat_val_unit},
        {"stat_data_round", &StatInfo::stat_data_round},
        {"showing_use", &StatInfo::showing_use},
        {"showing_order", &StatInfo::showing_order},
        {"stat_icon", &StatInfo::stat_icon},
    };
    return columns;
}

// Only stat_icon is checked; stat_id is passed along so that the cell can be traced to its row.
// Another column that names a resource would need its own call.
void Stat::OnLoaded() {
    for (auto& row : rows) {
        ResourceName::Refuse(row.stat_icon, kTableName, row.stat_id, "stat_icon");
    }
}
