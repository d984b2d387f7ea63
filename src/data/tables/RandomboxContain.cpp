// The RandomboxContain table's columns and look-ups.
#include "data/tables/RandomboxContain.h"

const TableColumns<RandomboxContainInfo>& RandomboxContainInfo::Columns() {
    static const TableColumns<RandomboxContainInfo> columns{
        {"randomboxcontain_id", &RandomboxContainInfo::randomboxcontain_id},
        {"randombox_id", &RandomboxContainInfo::randombox_id},
        {"item_category", &RandomboxContainInfo::item_category},
        {"item_ids", &RandomboxContainInfo::item_ids},
        {"item_counts_min", &RandomboxContainInfo::item_counts_min},
        {"item_counts_max", &RandomboxContainInfo::item_counts_max},
        {"hero_count", &RandomboxContainInfo::hero_count},
        {"hero_rates", &RandomboxContainInfo::hero_rates},
        {"randomboxcontain_rate", &RandomboxContainInfo::randomboxcontain_rate},
    };
    return columns;
}
