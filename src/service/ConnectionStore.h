// Who is connected to which realtime channel: one row per account and channel (for chat, the joined
// channel's inDate as its room), with the time the account was last seen polling. A connection not
// seen for 30 seconds counts as gone; the sweep that notices it removes it.
#pragma once

#include "service/RealtimeEvent.h"
#include "service/SqliteDatabase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace service {

struct Connection {
    std::string inDate;  // the account's inDate
    std::string room;    // the chat channel's inDate; "" on the notification channel
    std::int64_t lastSeenMs = 0;
};

class ConnectionStore {
public:
    static constexpr std::int64_t kGoneAfterMs = 30'000;
    static constexpr std::int64_t kRefreshEveryMs = 5'000;

    explicit ConnectionStore(SqliteDatabase& db);

    // Writes below run inside the caller's write transaction.
    // Connects the account (to the room), replacing an older connection to that channel.
    void Connect(const std::string& inDate, EventChannel channel, const std::string& room,
                 std::int64_t nowMs);
    // The connection it removed, if there was one.
    std::optional<Connection> Disconnect(const std::string& inDate, EventChannel channel);
    void Touch(const std::string& inDate, EventChannel channel, std::int64_t nowMs);
    void DeleteAccount(const std::string& inDate);

    // The stored connection, fresh or not.
    std::optional<Connection> Find(const std::string& inDate, EventChannel channel);
    // Connected and seen within 30 seconds.
    bool IsLive(const std::string& inDate, EventChannel channel, std::int64_t nowMs);
    // The live connections of a channel (of one room when room is given), oldest first.
    std::vector<Connection> Live(EventChannel channel, std::int64_t nowMs,
                                 const std::optional<std::string>& room = std::nullopt);
    int CountLive(EventChannel channel, const std::string& room, std::int64_t nowMs);
    // Connections of the channel not seen for 30 seconds.
    std::vector<Connection> Gone(EventChannel channel, std::int64_t nowMs);
    bool AnyGone(std::int64_t nowMs);

private:
    SqliteDatabase& db_;
};

}  // namespace service
