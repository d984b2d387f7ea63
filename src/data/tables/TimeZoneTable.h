// The time zones by offset from UTC.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"

// Pairs a row type that describes its own columns with a table type that adds just its name to
// GameTable.
struct TimeZoneInfo {
    int idx = 0;
    std::string TimeZoneId;
    int Time = 0;

    static const TableColumns<TimeZoneInfo>& Columns();
};

class TimeZoneTable : public GameTable<TimeZoneInfo> {
public:
    static constexpr const char* kTableName = "TimeZoneTable";
};
