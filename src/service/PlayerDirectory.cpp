// Player directory.
#include "service/PlayerDirectory.h"

#include <algorithm>

namespace service {

// Draws random players for a search in two steps: SQL narrows the accounts to a pool of recent
// sign-ins, then a shuffle in memory picks from it. The query names the hidden_accounts table
// directly, so it must match the name given to hidden_. The index serves the ordering by last
// sign-in.
PlayerDirectory::PlayerDirectory(SqliteDatabase& db)
    : db_(db), hidden_(db, "hidden_accounts"), random_(std::random_device{}()) {
    db_.Execute("CREATE INDEX IF NOT EXISTS accounts_last_login ON accounts(last_login);");
}

std::vector<std::string> PlayerDirectory::DrawRandom(const std::string& caller, int count) {
    auto query = db_.Prepare(
        "SELECT a.in_date FROM accounts a WHERE a.nickname IS NOT NULL AND a.in_date <> ?1 "
        "AND NOT EXISTS (SELECT 1 FROM hidden_accounts h WHERE h.in_date = a.in_date) "
        "AND NOT EXISTS (SELECT 1 FROM friends f WHERE f.owner = ?1 AND f.other = a.in_date) "
        "AND NOT EXISTS (SELECT 1 FROM friend_requests r WHERE "
        "(r.sender = ?1 AND r.receiver = a.in_date) OR (r.sender = a.in_date AND r.receiver = ?1)) "
        "ORDER BY a.last_login DESC LIMIT ?2;");
    // The exclusions apply before the limit, so hidden players and friends do not use up places in
    // the pool.
    query.Bind(1, caller).Bind(2, kRecentPool);
    std::vector<std::string> pool;
    while (query.Step())
        pool.push_back(query.Text(0));
    std::shuffle(pool.begin(), pool.end(), random_);
    // A negative count is treated as 0. With a pool of 100 and a count of 10, ten remain; a pool
    // of 4 is returned whole.
    if (pool.size() > static_cast<size_t>(std::max(count, 0)))
        pool.resize(static_cast<size_t>(std::max(count, 0)));
    return pool;
}

}  // namespace service
