// The ForbiddenWordTable table's columns and look-ups.
#include "data/tables/ForbiddenWordTable.h"

// Binds key and val to string fields, which keep the cell text untrimmed.
const TableColumns<ForbiddenWordInfo>& ForbiddenWordInfo::Columns() {
    static const TableColumns<ForbiddenWordInfo> columns{
        {"key", &ForbiddenWordInfo::key},
        {"val", &ForbiddenWordInfo::val},
    };
    return columns;
}
