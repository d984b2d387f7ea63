// The Const table's columns and look-ups.
#include "data/tables/Const.h"

#include "data/tables/TableLookup.h"

// Binds the Const columns and finds a tuning value by its text key, compared exactly and with
// case; an unknown key gives null, which the caller must handle.
const TableColumns<ConstInfo>& ConstInfo::Columns() {
    static const TableColumns<ConstInfo> columns{
        {"const_id", &ConstInfo::const_id},
        {"const_type", &ConstInfo::const_type},
        {"const_val", &ConstInfo::const_val},
    };
    return columns;
}

const ConstInfo* Const::Find(std::string_view key) const {
    return TableLookup::First(rows, [key](const ConstInfo& row) { return row.const_type == key; });
}
