// A set of accounts kept as a table of their inDates (the chat's banned players, the accounts hidden
// during their withdrawal); a row goes with its account.
#pragma once

#include "service/SqliteDatabase.h"

#include <string>

namespace service {

class AccountSet {
public:
    // table: a fixed name of this code's own, never an outside value.
    AccountSet(SqliteDatabase& db, const char* table);

    bool Contains(const std::string& inDate);
    // Writes below run inside the caller's write transaction.
    void Set(const std::string& inDate, bool in);
    void Remove(const std::string& inDate) { Set(inDate, false); }

private:
    SqliteDatabase& db_;
    std::string table_;
};

}  // namespace service
