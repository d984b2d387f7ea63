// The withdrawal grace of accounts.
#include "service/WithdrawalStore.h"

namespace service {

// Keeps one row per account with the end of its grace in milliseconds, in a database the caller
// owns and must keep alive longer than the store. Mark writes the row, Clear removes it, Until and
// Ended read it.
WithdrawalStore::WithdrawalStore(SqliteDatabase& db) : db_(db) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS withdrawals(
            gamer_id TEXT PRIMARY KEY REFERENCES accounts(gamer_id) ON DELETE CASCADE,
            until_ms INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS withdrawals_until ON withdrawals(until_ms);)sql");
}

void WithdrawalStore::Mark(const std::string& gamerId, std::int64_t untilMs) {
    // Marking an account again replaces its end time instead of failing on the primary key.
    db_.Prepare(
           "INSERT INTO withdrawals(gamer_id, until_ms) VALUES(?1, ?2) "
           "ON CONFLICT(gamer_id) DO UPDATE SET until_ms = excluded.until_ms;")
        .Bind(1, gamerId)
        .Bind(2, untilMs)
        .Run();
}

bool WithdrawalStore::Clear(const std::string& gamerId) {
    if (!Until(gamerId))
        return false;
    db_.Prepare("DELETE FROM withdrawals WHERE gamer_id = ?1;").Bind(1, gamerId).Run();
    return true;
}

std::optional<std::int64_t> WithdrawalStore::Until(const std::string& gamerId) {
    auto query = db_.Prepare("SELECT until_ms FROM withdrawals WHERE gamer_id = ?1;");
    query.Bind(1, gamerId);
    if (!query.Step())
        return std::nullopt;
    // An end already past is still returned; comparing it with the clock is left to the caller.
    return query.Int(0);
}

std::vector<std::string> WithdrawalStore::Ended(std::int64_t nowMs) {
    std::vector<std::string> ended;
    // The bound is inclusive: a grace ending exactly at nowMs has ended.
    auto query = db_.Prepare("SELECT gamer_id FROM withdrawals WHERE until_ms <= ?1 ORDER BY gamer_id;");
    query.Bind(1, nowMs);
    while (query.Step())
        ended.push_back(query.Text(0));
    return ended;
}

}  // namespace service
