// The Roulette table's columns and look-ups.
#include "data/tables/Roulette.h"

// Pairs the Roulette column names with RouletteInfo members, in a static list that is created on
// the first call and then reused.
const TableColumns<RouletteInfo>& RouletteInfo::Columns() {
    static const TableColumns<RouletteInfo> columns{
        {"roulette_id", &RouletteInfo::roulette_id}, {"reward_category", &RouletteInfo::reward_category},
        {"reward_ids", &RouletteInfo::reward_ids},   {"reward_count", &RouletteInfo::reward_count},
        {"reward_rate", &RouletteInfo::reward_rate},
    };
    return columns;
}
