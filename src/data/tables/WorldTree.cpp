// The WorldTree table's columns and look-ups.
#include "data/tables/WorldTree.h"

// Binds each column name of the table to the row field that receives it. The member pointers carry
// the field types, so numbers, enums and texts share one list.
const TableColumns<WorldTreeInfo>& WorldTreeInfo::Columns() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const TableColumns<WorldTreeInfo> columns{
        {"worldtree_id", &WorldTreeInfo::worldtree_id},
        {"category", &WorldTreeInfo::category},
        {"category_sub", &WorldTreeInfo::category_sub},
        {"category_sub_lv", &WorldTreeInfo::category_sub_lv},
        {"unlock_worldtree_id", &WorldTreeInfo::unlock_worldtree_id},
        {"status_type", &WorldTreeInfo::status_type},
        {"status_rate", &WorldTreeInfo::status_rate},
        {"status_val", &WorldTreeInfo::status_val},
        {"cost_item_id", &WorldTreeInfo::cost_item_id},
        {"cost_item_count", &WorldTreeInfo::cost_item_count},
        {"worldtree_desc", &WorldTreeInfo::worldtree_desc},
        {"worldtree_name", &WorldTreeInfo::worldtree_name},
        {"worldtree_category_name", &WorldTreeInfo::worldtree_category_name},
    };
    return columns;
}
