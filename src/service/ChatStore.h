// The chat's stored side: the last 100 lines of each channel and the players banned from sending.
// Who sits in which channel is a connection of the chat channel (ConnectionStore).
#pragma once

#include "service/AccountSet.h"
#include "service/ServiceTypes.h"
#include "service/SqliteDatabase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace service {

class ChatStore {
public:
    static constexpr int kKeptPerChannel = 100;

    explicit ChatStore(SqliteDatabase& db);

    // The channel's last lines, oldest first.
    std::vector<ChatMessage> Recent(const std::string& channel, int count);
    bool IsBanned(const std::string& inDate) { return bans_.Contains(inDate); }

    // Writes below run inside the caller's write transaction.
    // Keeps the line, forgetting the channel's lines beyond the last 100.
    void Add(const std::string& channel, const ChatMessage& message, std::int64_t nowMs);
    void SetBanned(const std::string& inDate, bool banned) { bans_.Set(inDate, banned); }
    void DeleteAccount(const std::string& inDate) { bans_.Remove(inDate); }

private:
    SqliteDatabase& db_;
    AccountSet bans_;
};

}  // namespace service
