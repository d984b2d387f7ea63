// Messages between friends (the friend-point gifts). A message stays stored after its receiver deletes
// it, until the sending guard's 24-hour window has passed, so deleting cannot reopen the guard.
#pragma once

#include "service/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace service {

class FriendMessageStore {
public:
    explicit FriendMessageStore(SqliteDatabase& db);

    // Messages sent since that time: from sender to receiver, and from sender to anyone.
    int SentToSince(const std::string& sender, const std::string& receiver, std::int64_t sinceMs);
    int SentSince(const std::string& sender, std::int64_t sinceMs);
    // The receiver's messages it has not deleted, newest first, typed rows.
    nlohmann::json ReceivedRows(const std::string& receiver, int limit);

    // Writes below run inside the caller's write transaction.
    void Add(const std::string& inDate, const std::string& sender, const std::string& receiver,
             const std::string& content, std::int64_t nowMs);
    // False when the receiver has no such message (or deleted it).
    bool MarkRead(const std::string& inDate, const std::string& receiver);
    bool DeleteForReceiver(const std::string& inDate, const std::string& receiver);
    // Forgets deleted messages sent before that time.
    void PruneDeleted(std::int64_t beforeMs);
    void DeleteAccount(const std::string& inDate);

private:
    SqliteDatabase& db_;
};

}  // namespace service
