// The Randombox table's columns and look-ups.
#include "data/tables/Randombox.h"

#include "data/tables/ResourceName.h"

#include "data/tables/TableLookup.h"

// Declares the Randombox columns, finds a box by its id and, after loading, passes the icon name
// of every row through ResourceName. A refused icon is emptied in place, so later look-ups return
// the row with no icon.
const TableColumns<RandomboxInfo>& RandomboxInfo::Columns() {
    static const TableColumns<RandomboxInfo> columns{
        {"randombox_id", &RandomboxInfo::randombox_id},
        {"unlock_time", &RandomboxInfo::unlock_time},
        {"tier", &RandomboxInfo::tier},
        {"randombox_name", &RandomboxInfo::randombox_name},
        {"randombox_desc", &RandomboxInfo::randombox_desc},
        {"randombox_Icon", &RandomboxInfo::randombox_Icon},
    };
    return columns;
}

const RandomboxInfo* Randombox::Get(int boxId) const {
    return TableLookup::First(rows, [boxId](const RandomboxInfo& row) { return row.randombox_id == boxId; });
}

void Randombox::OnLoaded() {
    // The rows are taken by non-const reference because Refuse clears the name inside the row
    // itself.
    for (auto& row : rows) {
        ResourceName::Refuse(row.randombox_Icon, kTableName, row.randombox_id, "randombox_Icon");
    }
}
