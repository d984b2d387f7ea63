// The account levels: experience to leave a level and the reward for reaching it.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"

struct AccountInfo {
    int account_lv = 0;
    int required_exp = 0;
    std::vector<int> reward_item_id;
    std::vector<int> reward_item_count;

    static const TableColumns<AccountInfo>& Columns();
};

class Account : public GameTable<AccountInfo> {
public:
    static constexpr const char* kTableName = "Account";

    // The row of that account level, or none.
    const AccountInfo* Get(int level) const;
};
