// Friend store.
#include "service/FriendStore.h"

#include "service/SocialRows.h"

namespace service {

using nlohmann::json;

// Keeps friendships and friend requests in two SQLite tables keyed by the accounts' inDates, and
// answers the checks, counts and lists built on them. A friendship is two mirrored rows, so the
// checks and lists read one direction while MakeFriends and Unfriend write both. The three row
// lists share Rows, which joins the other player's account, and the two counts share Count. No
// limit on friends or requests is applied here, so a caller has to check the counts before it
// writes.
FriendStore::FriendStore(SqliteDatabase& db) : db_(db) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS friends(
            owner TEXT NOT NULL REFERENCES accounts(in_date) ON DELETE CASCADE,
            other TEXT NOT NULL REFERENCES accounts(in_date) ON DELETE CASCADE,
            created_at TEXT NOT NULL,
            PRIMARY KEY(owner, other));
        CREATE TABLE IF NOT EXISTS friend_requests(
            sender TEXT NOT NULL REFERENCES accounts(in_date) ON DELETE CASCADE,
            receiver TEXT NOT NULL REFERENCES accounts(in_date) ON DELETE CASCADE,
            created_at TEXT NOT NULL,
            PRIMARY KEY(sender, receiver));
        CREATE INDEX IF NOT EXISTS friends_other ON friends(other);
        CREATE INDEX IF NOT EXISTS friend_requests_receiver ON friend_requests(receiver);)sql");
}

// One direction is enough, because MakeFriends inserts both rows and Unfriend deletes both. A row
// left on one side only would make the answer depend on the order of the arguments.
bool FriendStore::AreFriends(const std::string& a, const std::string& b) {
    auto query = db_.Prepare("SELECT 1 FROM friends WHERE owner = ?1 AND other = ?2;");
    query.Bind(1, a).Bind(2, b);
    return query.Step();
}

int FriendStore::FriendCount(const std::string& owner) {
    return Count("SELECT COUNT(*) FROM friends WHERE owner = ?1;", owner);
}

// Direction matters here: a request from a to b is not found when asked for as b to a.
bool FriendStore::HasRequest(const std::string& sender, const std::string& receiver) {
    auto query = db_.Prepare("SELECT 1 FROM friend_requests WHERE sender = ?1 AND receiver = ?2;");
    query.Bind(1, sender).Bind(2, receiver);
    return query.Step();
}

int FriendStore::ReceivedCount(const std::string& receiver) {
    return Count("SELECT COUNT(*) FROM friend_requests WHERE receiver = ?1;", receiver);
}

// Unlike FriendRows, this list has no row limit and does not join accounts, and it is sorted by
// inDate rather than by age.
std::vector<std::string> FriendStore::Friends(const std::string& owner) {
    auto query = db_.Prepare("SELECT other FROM friends WHERE owner = ?1 ORDER BY other;");
    query.Bind(1, owner);
    std::vector<std::string> list;
    while (query.Step())
        list.push_back(query.Text(0));
    return list;
}

json FriendStore::FriendRows(const std::string& owner) {
    return Rows("friends", "other", "owner", owner);
}

json FriendStore::ReceivedRows(const std::string& owner) {
    return Rows("friend_requests", "sender", "receiver", owner);
}

json FriendStore::SentRows(const std::string& owner) {
    return Rows("friend_requests", "receiver", "sender", owner);
}

void FriendStore::AddRequest(const std::string& sender, const std::string& receiver,
                             const std::string& createdAt) {
    // A plain INSERT: a second request for the same sender and receiver breaks the primary key
    // instead of being ignored.
    db_.Prepare("INSERT INTO friend_requests(sender, receiver, created_at) VALUES(?1, ?2, ?3);")
        .Bind(1, sender)
        .Bind(2, receiver)
        .Bind(3, createdAt)
        .Run();
}

bool FriendStore::DeleteRequest(const std::string& sender, const std::string& receiver) {
    db_.Prepare("DELETE FROM friend_requests WHERE sender = ?1 AND receiver = ?2;")
        .Bind(1, sender)
        .Bind(2, receiver)
        .Run();
    // False when no such request existed, so a caller can tell a stale answer from one that took
    // effect.
    return db_.Changes() > 0;
}

void FriendStore::MakeFriends(const std::string& a, const std::string& b, const std::string& createdAt) {
    // Inserts (a, b), then (b, a). Without a surrounding transaction, a failure between the two
    // would leave a one-sided friendship. A pair that is already friends, or a equal to b, breaks
    // the primary key.
    for (const auto& [owner, other] : {std::pair{a, b}, std::pair{b, a}}) {
        db_.Prepare("INSERT INTO friends(owner, other, created_at) VALUES(?1, ?2, ?3);")
            .Bind(1, owner)
            .Bind(2, other)
            .Bind(3, createdAt)
            .Run();
    }
}

bool FriendStore::Unfriend(const std::string& a, const std::string& b) {
    // One statement removes both mirrored rows, whichever way round the two players are given.
    db_.Prepare("DELETE FROM friends WHERE (owner = ?1 AND other = ?2) OR (owner = ?2 AND other = ?1);")
        .Bind(1, a)
        .Bind(2, b)
        .Run();
    return db_.Changes() > 0;
}

void FriendStore::DeleteAccount(const std::string& inDate) {
    db_.Prepare("DELETE FROM friends WHERE owner = ?1 OR other = ?1;").Bind(1, inDate).Run();
    db_.Prepare("DELETE FROM friend_requests WHERE sender = ?1 OR receiver = ?1;").Bind(1, inDate).Run();
}

json FriendStore::Rows(const char* table, const char* otherColumn, const char* ownerColumn,
                       const std::string& owner) {
    // Table and column names come from the fixed lists above only; the owner is bound.
    auto query = db_.Prepare(std::string("SELECT a.in_date, a.nickname, a.last_login, x.created_at FROM ") +
                             table + " x JOIN accounts a ON a.in_date = x." + otherColumn + " WHERE x." +
                             ownerColumn + " = ?1 ORDER BY x.created_at DESC, a.in_date DESC LIMIT 100;");
    query.Bind(1, owner);
    json rows = json::array();
    // Columns are read by position, so the SELECT order has to match the arguments of
    // SocialRows::Friend.
    while (query.Step())
        rows.push_back(SocialRows::Friend(query.Text(0), query.Text(1), query.Text(2), query.Text(3)));
    return rows;
}

int FriendStore::Count(const char* sql, const std::string& inDate) {
    auto query = db_.Prepare(sql);
    query.Bind(1, inDate);
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

}  // namespace service
