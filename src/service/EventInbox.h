// The realtime events waiting for their recipients: rows in a per-recipient inbox, filed in the
// transaction that causes them and taken, in filing order, by the recipient's poll. An event not taken
// within 60 seconds is dropped.
#pragma once

#include "service/ConnectionStore.h"
#include "service/RealtimeEvent.h"
#include "service/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace service {

class EventInbox {
public:
    static constexpr std::int64_t kLifetimeMs = 60'000;

    EventInbox(SqliteDatabase& db, ConnectionStore& connections);

    // Writes below run inside the caller's write transaction.
    // Files the event when the recipient is live on that channel; true when it was filed.
    bool File(const std::string& recipient, EventChannel channel, const nlohmann::json& event,
              std::int64_t nowMs);
    // Files the event whatever the recipient's connection: the answer to the recipient's own call.
    void FileOwn(const std::string& recipient, EventChannel channel, const nlohmann::json& event,
                 std::int64_t nowMs);
    // Files the event for every live connection of the channel (of one room when given).
    void FileAll(EventChannel channel, const nlohmann::json& event, std::int64_t nowMs,
                 const std::optional<std::string>& room = std::nullopt);
    // The recipient's waiting events in filing order, removed from the inbox (with every expired one).
    nlohmann::json Take(const std::string& recipient, EventChannel channel, std::int64_t nowMs);
    void DeleteAccount(const std::string& recipient);

    // Whether the recipient has events waiting (a read; no transaction needed).
    bool HasWaiting(const std::string& recipient, EventChannel channel, std::int64_t nowMs);

private:
    SqliteDatabase& db_;
    ConnectionStore& connections_;
};

}  // namespace service
