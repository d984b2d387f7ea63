// The Account table's columns and look-ups.
#include "data/tables/Account.h"

#include "data/tables/TableLookup.h"

// Binds the Account columns to AccountInfo fields in a list built once, on the first call, and
// finds a level's row by its account_lv value, not by position.
const TableColumns<AccountInfo>& AccountInfo::Columns() {
    static const TableColumns<AccountInfo> columns{
        {"account_lv", &AccountInfo::account_lv},
        {"required_exp", &AccountInfo::required_exp},
        {"reward_item_id", &AccountInfo::reward_item_id},
        {"reward_item_count", &AccountInfo::reward_item_count},
    };
    return columns;
}

const AccountInfo* Account::Get(int level) const {
    return TableLookup::First(rows, [level](const AccountInfo& row) { return row.account_lv == level; });
}
