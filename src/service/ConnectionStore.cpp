// Connection store.
#include "service/ConnectionStore.h"

namespace service {
namespace {

// Reads columns by position, so each query passed in must select in_date, room, last_seen_ms in
// that order, which is also the field order of Connection.
std::vector<Connection> ReadAll(SqliteStatement& query) {
    std::vector<Connection> list;
    while (query.Step())
        list.push_back({query.Text(0), query.Text(1), query.Int(2)});
    return list;
}

}  // namespace

ConnectionStore::ConnectionStore(SqliteDatabase& db) : db_(db) {
    // The primary key allows an account one row per channel, which Connect's upsert relies on. The
    // index on last_seen_ms suits the search across channels in AnyGone; the other one suits the
    // live lookups by channel and room.
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS connections(
            in_date TEXT NOT NULL,
            channel TEXT NOT NULL,
            room TEXT NOT NULL,
            last_seen_ms INTEGER NOT NULL,
            PRIMARY KEY(in_date, channel));
        CREATE INDEX IF NOT EXISTS connections_seen ON connections(last_seen_ms);
        CREATE INDEX IF NOT EXISTS connections_room ON connections(channel, room, last_seen_ms);)sql");
}

// An existing row is overwritten in place and its old room is not reported. A caller that must
// tell the old room has to call Disconnect first, as ChatOperations::Enter does through Leave.
void ConnectionStore::Connect(const std::string& inDate, EventChannel channel, const std::string& room,
                              std::int64_t nowMs) {
    db_.Prepare(
           "INSERT INTO connections(in_date, channel, room, last_seen_ms) VALUES(?1, ?2, ?3, ?4) "
           "ON CONFLICT(in_date, channel) DO UPDATE SET room = excluded.room, "
           "last_seen_ms = excluded.last_seen_ms;")
        .Bind(1, inDate)
        .Bind(2, RealtimeEvent::ChannelName(channel))
        .Bind(3, room)
        .Bind(4, nowMs)
        .Run();
}

// Reads the row before deleting it, because the caller needs the room to tell its members. With no
// row, nothing is written and the result is empty.
std::optional<Connection> ConnectionStore::Disconnect(const std::string& inDate, EventChannel channel) {
    auto found = Find(inDate, channel);
    if (found) {
        db_.Prepare("DELETE FROM connections WHERE in_date = ?1 AND channel = ?2;")
            .Bind(1, inDate)
            .Bind(2, RealtimeEvent::ChannelName(channel))
            .Run();
    }
    return found;
}

// Updates an existing row only. A connection that was already removed is not brought back by a
// late touch; that takes a new Connect.
void ConnectionStore::Touch(const std::string& inDate, EventChannel channel, std::int64_t nowMs) {
    db_.Prepare("UPDATE connections SET last_seen_ms = ?3 WHERE in_date = ?1 AND channel = ?2;")
        .Bind(1, inDate)
        .Bind(2, RealtimeEvent::ChannelName(channel))
        .Bind(3, nowMs)
        .Run();
}

// Has no channel condition, so the account's rows on all channels go.
void ConnectionStore::DeleteAccount(const std::string& inDate) {
    db_.Prepare("DELETE FROM connections WHERE in_date = ?1;").Bind(1, inDate).Run();
}

std::optional<Connection> ConnectionStore::Find(const std::string& inDate, EventChannel channel) {
    auto query = db_.Prepare(
        "SELECT in_date, room, last_seen_ms FROM connections WHERE in_date = ?1 AND channel = ?2;");
    query.Bind(1, inDate).Bind(2, RealtimeEvent::ChannelName(channel));
    if (!query.Step())
        return std::nullopt;
    return Connection{query.Text(0), query.Text(1), query.Int(2)};
}

// The limit is inclusive. With nowMs at 100000, a row last seen at 70000 is live and one at 69999
// is gone; Live, CountLive and Gone draw the same line.
bool ConnectionStore::IsLive(const std::string& inDate, EventChannel channel, std::int64_t nowMs) {
    auto found = Find(inDate, channel);
    return found && found->lastSeenMs >= nowMs - kGoneAfterMs;
}

// Without a room, ?3 is bound as NULL and the room test passes for every row. An empty string is a
// real value here and matches only rows whose room is empty. Ties in last_seen_ms are ordered by
// in_date, which keeps the result stable.
std::vector<Connection> ConnectionStore::Live(EventChannel channel, std::int64_t nowMs,
                                              const std::optional<std::string>& room) {
    auto query = db_.Prepare(
        "SELECT in_date, room, last_seen_ms FROM connections WHERE channel = ?1 AND last_seen_ms >= ?2 "
        "AND (?3 IS NULL OR room = ?3) ORDER BY last_seen_ms, in_date;");
    query.Bind(1, RealtimeEvent::ChannelName(channel)).Bind(2, nowMs - kGoneAfterMs).BindOptional(3, room);
    return ReadAll(query);
}

int ConnectionStore::CountLive(EventChannel channel, const std::string& room, std::int64_t nowMs) {
    auto query = db_.Prepare(
        "SELECT COUNT(*) FROM connections WHERE channel = ?1 AND room = ?2 AND last_seen_ms >= ?3;");
    query.Bind(1, RealtimeEvent::ChannelName(channel)).Bind(2, room).Bind(3, nowMs - kGoneAfterMs);
    return query.Step() ? static_cast<int>(query.Int(0)) : 0;
}

// Uses the strict opposite of Live's time test, so for the same nowMs a row of the channel is in
// exactly one of the two lists. It only reads; removing the rows is up to the caller.
std::vector<Connection> ConnectionStore::Gone(EventChannel channel, std::int64_t nowMs) {
    auto query = db_.Prepare(
        "SELECT in_date, room, last_seen_ms FROM connections WHERE channel = ?1 AND last_seen_ms < ?2 "
        "ORDER BY last_seen_ms, in_date;");
    query.Bind(1, RealtimeEvent::ChannelName(channel)).Bind(2, nowMs - kGoneAfterMs);
    return ReadAll(query);
}

// Looks across all channels and stops at the first stale row, which makes it a cheap test before a
// sweep that has to list and remove them.
bool ConnectionStore::AnyGone(std::int64_t nowMs) {
    auto query = db_.Prepare("SELECT EXISTS(SELECT 1 FROM connections WHERE last_seen_ms < ?1);");
    query.Bind(1, nowMs - kGoneAfterMs);
    return query.Step() && query.Int(0) != 0;
}

}  // namespace service
