// Chat store.
#include "service/ChatStore.h"

#include <algorithm>

namespace service {

ChatStore::ChatStore(SqliteDatabase& db) : db_(db), bans_(db, "chat_bans") {
    // The index on channel and id serves both the newest-first read in Recent and the trimming in
    // Add.
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS chat_log(
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            channel TEXT NOT NULL,
            nickname TEXT NOT NULL,
            message TEXT NOT NULL,
            sent_ms INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS chat_log_channel ON chat_log(channel, id);)sql");
}

// Descending order with a limit picks the newest lines, and the reverse puts them in reading
// order. With ids 1 to 30 and a count of 20, the query yields 30 down to 11 and the caller gets 11
// to 30.
std::vector<ChatMessage> ChatStore::Recent(const std::string& channel, int count) {
    auto query =
        db_.Prepare("SELECT nickname, message FROM chat_log WHERE channel = ?1 ORDER BY id DESC LIMIT ?2;");
    query.Bind(1, channel).Bind(2, count);
    std::vector<ChatMessage> lines;
    while (query.Step())
        lines.push_back({query.Text(0), query.Text(1)});
    std::reverse(lines.begin(), lines.end());
    return lines;
}

void ChatStore::Add(const std::string& channel, const ChatMessage& message, std::int64_t nowMs) {
    db_.Prepare("INSERT INTO chat_log(channel, nickname, message, sent_ms) VALUES(?1, ?2, ?3, ?4);")
        .Bind(1, channel)
        .Bind(2, message.nickname)
        .Bind(3, message.message)
        .Bind(4, nowMs)
        .Run();
    // Offset 100 lands on the 101st newest line, and that line and older ones go. With 100 lines
    // or fewer the subquery is NULL, the comparison is never true and nothing is deleted.
    db_.Prepare(
           "DELETE FROM chat_log WHERE channel = ?1 AND id <= "
           "(SELECT id FROM chat_log WHERE channel = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2);")
        .Bind(1, channel)
        .Bind(2, kKeptPerChannel)
        .Run();
}

}  // namespace service
