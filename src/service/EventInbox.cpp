// Event inbox.
#include "service/EventInbox.h"

namespace service {

using nlohmann::json;

// Keeps events as JSON text rows in SQLite until their recipient collects them. Filing goes
// through FileOwn, which File reaches only after a liveness check and FileAll once for each live
// connection. Take reads the unexpired rows in id order and deletes what it read, so it needs the
// caller's write transaction just as filing does. The same lifetime cutoff decides what Take and
// HasWaiting can see.
EventInbox::EventInbox(SqliteDatabase& db, ConnectionStore& connections)
    : db_(db), connections_(connections) {
    db_.Execute(R"sql(
        CREATE TABLE IF NOT EXISTS events(
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            recipient TEXT NOT NULL,
            channel TEXT NOT NULL,
            event TEXT NOT NULL,
            filed_ms INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS events_recipient ON events(recipient, channel, id);
        CREATE INDEX IF NOT EXISTS events_filed ON events(filed_ms);)sql");
}

bool EventInbox::File(const std::string& recipient, EventChannel channel, const json& event,
                      std::int64_t nowMs) {
    if (!connections_.IsLive(recipient, channel, nowMs))
        return false;
    FileOwn(recipient, channel, event, nowMs);
    return true;
}

void EventInbox::FileOwn(const std::string& recipient, EventChannel channel, const json& event,
                         std::int64_t nowMs) {
    db_.Prepare("INSERT INTO events(recipient, channel, event, filed_ms) VALUES(?1, ?2, ?3, ?4);")
        .Bind(1, recipient)
        .Bind(2, RealtimeEvent::ChannelName(channel))
        .Bind(3, event.dump())
        .Bind(4, nowMs)
        .Run();
}

void EventInbox::FileAll(EventChannel channel, const json& event, std::int64_t nowMs,
                         const std::optional<std::string>& room) {
    // Live has already selected the connections, so File's liveness check is not repeated.
    for (const auto& connection : connections_.Live(channel, nowMs, room))
        FileOwn(connection.inDate, channel, event, nowMs);
}

json EventInbox::Take(const std::string& recipient, EventChannel channel, std::int64_t nowMs) {
    const char* name = RealtimeEvent::ChannelName(channel);
    json events = json::array();
    // AUTOINCREMENT ids start at 1, so 0 means that no row was read.
    std::int64_t lastId = 0;
    {
        auto query = db_.Prepare(
            "SELECT id, event FROM events WHERE recipient = ?1 AND channel = ?2 AND filed_ms >= ?3 "
            "ORDER BY id;");
        // With nowMs at 100000 the cutoff is 40000: an event filed at 40000 is still delivered,
        // one filed at 39999 is not.
        query.Bind(1, recipient).Bind(2, name).Bind(3, nowMs - kLifetimeMs);
        while (query.Step()) {
            // Advances before parsing, so a row whose text is not a JSON object is skipped yet
            // still deleted below, and cannot come back at each poll.
            lastId = query.Int(0);
            json event = json::parse(query.Text(1), nullptr, false);
            if (event.is_object())
                events.push_back(std::move(event));
        }
    }
    if (lastId != 0) {
        // Limited by id, so only rows up to the last one read are removed for this recipient and
        // channel.
        db_.Prepare("DELETE FROM events WHERE recipient = ?1 AND channel = ?2 AND id <= ?3;")
            .Bind(1, recipient)
            .Bind(2, name)
            .Bind(3, lastId)
            .Run();
    }
    // Expired rows go for all recipients and channels, which also clears the inboxes of players
    // who no longer poll.
    db_.Prepare("DELETE FROM events WHERE filed_ms < ?1;").Bind(1, nowMs - kLifetimeMs).Run();
    return events;
}

void EventInbox::DeleteAccount(const std::string& recipient) {
    db_.Prepare("DELETE FROM events WHERE recipient = ?1;").Bind(1, recipient).Run();
}

bool EventInbox::HasWaiting(const std::string& recipient, EventChannel channel, std::int64_t nowMs) {
    auto query = db_.Prepare(
        "SELECT EXISTS(SELECT 1 FROM events WHERE recipient = ?1 AND channel = ?2 AND filed_ms >= ?3);");
    query.Bind(1, recipient).Bind(2, RealtimeEvent::ChannelName(channel)).Bind(3, nowMs - kLifetimeMs);
    return query.Step() && query.Int(0) != 0;
}

}  // namespace service
