// The feature locks and their open conditions.
#pragma once

#include <string>
#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"

// Pairs a row struct, whose fields start at zero, false or empty, with the GameTable class that
// holds such rows; Columns links column names to fields and kTableName names the table.
struct ContentsLockInfo {
    int contentslock_id = 0;
    ContentsCategory category{};
    ContentsSubCategory sub_category{};
    ContentsLockType open_type{};
    int open_val = 0;
    bool lock_show = false;
    bool unlock_popup = false;
    std::string contentslock_desc;

    static const TableColumns<ContentsLockInfo>& Columns();
};

class ContentsLock : public GameTable<ContentsLockInfo> {
public:
    static constexpr const char* kTableName = "ContentsLock";
};
