// The list of buff rows shown under an equipment item, a hero or a spirit: one row per buff, with its
// number, level and lock state. Its row view is laid out by the screens that show it.
#pragma once

#include "core/CustomList.h"
#include "data/tables/Buff.h"

// One row of a buff list; a new record leaves every field at its default.
struct BuffListData {
    int idx = 0;  // the row's number from 0
    int level = 0;
    int unlockLevel = 0;
    bool isLock = false;
    BuffInfo info;  // the buff row shown
};

class BuffList : public CustomList<BuffListData> {
public:
    using Data = BuffListData;
};
