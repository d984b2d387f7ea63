// The Deal table's columns and look-ups.
#include "data/tables/Deal.h"

// Maps the column names of a deal row to its members through member pointers. The static list is
// built once, on the first call, and every caller gets the same reference.
const TableColumns<DealInfo>& DealInfo::Columns() {
    static const TableColumns<DealInfo> columns{
        {"deal_id", &DealInfo::deal_id},
        {"deal_tier", &DealInfo::deal_tier},
        {"item_type", &DealInfo::item_type},
        {"item_id", &DealInfo::item_id},
        {"item_count", &DealInfo::item_count},
        {"cost_buff_id", &DealInfo::cost_buff_id},
        {"cost_buff_val", &DealInfo::cost_buff_val},
        {"cost_buff_round", &DealInfo::cost_buff_round},
        {"item_rate", &DealInfo::item_rate},
    };
    return columns;
}
