// Friend message store.
#include "service/FriendMessageStore.h"

#include "service/SocialRows.h"

namespace service {

using nlohmann::json;

// Stores one row per message and answers the questions the sending guard asks. A receiver's
// deletion only sets a flag: ReceivedRows, MarkRead and DeleteForReceiver then ignore the row,
// while the two counting methods still include it. PruneDeleted removes flagged rows for good once
// they are old enough. The write methods that return bool read the database's change count right
// after their own statement, so no other write may come between.
FriendMessageStore::FriendMessageStore(SqliteDatabase& db) : db_(db) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS friend_messages(
            in_date TEXT PRIMARY KEY,
            sender TEXT NOT NULL REFERENCES accounts(in_date) ON DELETE CASCADE,
            receiver TEXT NOT NULL REFERENCES accounts(in_date) ON DELETE CASCADE,
            content TEXT NOT NULL,
            sent_ms INTEGER NOT NULL,
            is_read INTEGER NOT NULL DEFAULT 0,
            receiver_deleted INTEGER NOT NULL DEFAULT 0);
        CREATE INDEX IF NOT EXISTS friend_messages_sender ON friend_messages(sender, sent_ms);
        CREATE INDEX IF NOT EXISTS friend_messages_receiver
            ON friend_messages(receiver, receiver_deleted, sent_ms);
        CREATE INDEX IF NOT EXISTS friend_messages_sent ON friend_messages(sent_ms);)sql");
}

int FriendMessageStore::SentToSince(const std::string& sender, const std::string& receiver,
                                    std::int64_t sinceMs) {
    // Deliberately has no receiver_deleted condition, so a deleted message still counts. The bound
    // is strict: with sinceMs at 1000, a message sent at 1000 is outside the window and one sent
    // at 1001 is inside.
    auto query = db_.Prepare(
        "SELECT COUNT(*) FROM friend_messages WHERE sender = ?1 AND receiver = ?2 AND sent_ms > ?3;");
    query.Bind(1, sender).Bind(2, receiver).Bind(3, sinceMs);
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

int FriendMessageStore::SentSince(const std::string& sender, std::int64_t sinceMs) {
    auto query = db_.Prepare("SELECT COUNT(*) FROM friend_messages WHERE sender = ?1 AND sent_ms > ?2;");
    query.Bind(1, sender).Bind(2, sinceMs);
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

json FriendMessageStore::ReceivedRows(const std::string& receiver, int limit) {
    // Accounts are joined twice, once for each nickname, so nicknames are the current ones and not
    // those at sending time. The in_date order settles messages sent in the same millisecond and
    // keeps the list stable.
    auto query = db_.Prepare(
        "SELECT m.in_date, m.sender, m.receiver, m.content, m.is_read, s.nickname, r.nickname "
        "FROM friend_messages m JOIN accounts s ON s.in_date = m.sender "
        "JOIN accounts r ON r.in_date = m.receiver "
        "WHERE m.receiver = ?1 AND m.receiver_deleted = 0 ORDER BY m.sent_ms DESC, m.in_date DESC LIMIT ?2;");
    query.Bind(1, receiver).Bind(2, limit);
    json rows = json::array();
    while (query.Step()) {
        FriendMessageRow row;
        row.inDate = query.Text(0);
        row.sender = query.Text(1);
        row.receiver = query.Text(2);
        row.content = query.Text(3);
        row.isRead = query.Int(4) != 0;
        row.senderNickname = query.Text(5);
        row.receiverNickname = query.Text(6);
        rows.push_back(SocialRows::Message(row));
    }
    return rows;
}

void FriendMessageStore::Add(const std::string& inDate, const std::string& sender,
                             const std::string& receiver, const std::string& content, std::int64_t nowMs) {
    // The flags is_read and receiver_deleted take their column defaults of 0, so a new message
    // starts unread and visible.
    db_.Prepare(
           "INSERT INTO friend_messages(in_date, sender, receiver, content, sent_ms) VALUES(?1, ?2, ?3, ?4, "
           "?5);")
        .Bind(1, inDate)
        .Bind(2, sender)
        .Bind(3, receiver)
        .Bind(4, content)
        .Bind(5, nowMs)
        .Run();
}

bool FriendMessageStore::MarkRead(const std::string& inDate, const std::string& receiver) {
    // Matching the receiver keeps a player from marking someone else's message. SQLite counts
    // matched rows even if the value stays the same, so marking a read message again still gives
    // true.
    db_.Prepare(
           "UPDATE friend_messages SET is_read = 1 WHERE in_date = ?1 AND receiver = ?2 AND receiver_deleted "
           "= 0;")
        .Bind(1, inDate)
        .Bind(2, receiver)
        .Run();
    return db_.Changes() > 0;
}

bool FriendMessageStore::DeleteForReceiver(const std::string& inDate, const std::string& receiver) {
    // The condition on receiver_deleted makes a second deletion match nothing and return false.
    db_.Prepare(
           "UPDATE friend_messages SET receiver_deleted = 1 "
           "WHERE in_date = ?1 AND receiver = ?2 AND receiver_deleted = 0;")
        .Bind(1, inDate)
        .Bind(2, receiver)
        .Run();
    return db_.Changes() > 0;
}

void FriendMessageStore::PruneDeleted(std::int64_t beforeMs) {
    // The inclusive bound complements the strict one in the counts: given the same time, a row is
    // either still counted or may be pruned, never both.
    db_.Prepare("DELETE FROM friend_messages WHERE receiver_deleted = 1 AND sent_ms <= ?1;")
        .Bind(1, beforeMs)
        .Run();
}

void FriendMessageStore::DeleteAccount(const std::string& inDate) {
    // Covers both directions, so the other players also lose the messages they exchanged with this
    // account.
    db_.Prepare("DELETE FROM friend_messages WHERE sender = ?1 OR receiver = ?1;").Bind(1, inDate).Run();
}

}  // namespace service
