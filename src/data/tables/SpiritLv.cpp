// The SpiritLv table's columns and look-ups.
#include "data/tables/SpiritLv.h"

// Ties the SpiritLv column names to the SpiritLvInfo members; the two cost_item columns are read
// as lists, the others as single numbers.
const TableColumns<SpiritLvInfo>& SpiritLvInfo::Columns() {
    static const TableColumns<SpiritLvInfo> columns{
        {"spiritlv_id", &SpiritLvInfo::spiritlv_id},
        {"cost_spirit_count", &SpiritLvInfo::cost_spirit_count},
        {"cost_item_id", &SpiritLvInfo::cost_item_id},
        {"cost_item_count", &SpiritLvInfo::cost_item_count},
        {"artifact_slot_open_num", &SpiritLvInfo::artifact_slot_open_num},
    };
    return columns;
}
