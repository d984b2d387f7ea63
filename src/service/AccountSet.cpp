// Account set.
#include "service/AccountSet.h"

namespace service {

// Keeps membership as bare rows, where a row's presence means the account is in the set, in a
// table made on construction.
AccountSet::AccountSet(SqliteDatabase& db, const char* table) : db_(db), table_(table) {
    db_.Execute("CREATE TABLE IF NOT EXISTS " + table_ +
                "(in_date TEXT PRIMARY KEY REFERENCES accounts(in_date) ON DELETE CASCADE);");
}

bool AccountSet::Contains(const std::string& inDate) {
    auto query = db_.Prepare("SELECT 1 FROM " + table_ + " WHERE in_date = ?1;");
    query.Bind(1, inDate);
    return query.Step();
}

void AccountSet::Set(const std::string& inDate, bool in) {
    // Both statements can be repeated: adding a member again is ignored, and removing an absent
    // one deletes nothing.
    db_.Prepare(in ? "INSERT OR IGNORE INTO " + table_ + "(in_date) VALUES(?1);"
                   : "DELETE FROM " + table_ + " WHERE in_date = ?1;")
        .Bind(1, inDate)
        .Run();
}

}  // namespace service
