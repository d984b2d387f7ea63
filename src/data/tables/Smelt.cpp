// The Smelt table's columns and look-ups.
#include "data/tables/Smelt.h"

// Ties the Smelt column names to the SmeltInfo members that receive their cells, through one list
// built on the first call.
const TableColumns<SmeltInfo>& SmeltInfo::Columns() {
    static const TableColumns<SmeltInfo> columns{
        {"smelt_id", &SmeltInfo::smelt_id},     {"smelt_tier", &SmeltInfo::smelt_tier},
        {"item_type", &SmeltInfo::item_type},   {"item_id", &SmeltInfo::item_id},
        {"item_count", &SmeltInfo::item_count}, {"item_rate", &SmeltInfo::item_rate},
    };
    return columns;
}
