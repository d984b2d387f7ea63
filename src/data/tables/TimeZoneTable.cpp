// The TimeZoneTable table's columns and look-ups.
#include "data/tables/TimeZoneTable.h"

// Binds the table's column names to the row's fields; the list is built once, on first call.
const TableColumns<TimeZoneInfo>& TimeZoneInfo::Columns() {
    static const TableColumns<TimeZoneInfo> columns{
        {"idx", &TimeZoneInfo::idx},
        {"TimeZoneId", &TimeZoneInfo::TimeZoneId},
        {"Time", &TimeZoneInfo::Time},
    };
    return columns;
}
