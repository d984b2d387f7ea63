// The ContentsLock table's columns and look-ups.
#include "data/tables/ContentsLock.h"

// Ties each column name of a lock row to the member it belongs to. The list is built on the first
// call and shared by later ones, so a field left out here has no column.
const TableColumns<ContentsLockInfo>& ContentsLockInfo::Columns() {
    static const TableColumns<ContentsLockInfo> columns{
        {"contentslock_id", &ContentsLockInfo::contentslock_id},
        {"category", &ContentsLockInfo::category},
        {"sub_category", &ContentsLockInfo::sub_category},
        {"open_type", &ContentsLockInfo::open_type},
        {"open_val", &ContentsLockInfo::open_val},
        {"lock_show", &ContentsLockInfo::lock_show},
        {"unlock_popup", &ContentsLockInfo::unlock_popup},
        {"contentslock_desc", &ContentsLockInfo::contentslock_desc},
    };
    return columns;
}
