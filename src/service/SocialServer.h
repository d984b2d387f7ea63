// The social half of the embedded service: friends, friend messages, random search, the realtime
// notification channel, chat and reports, over the shared database. It answers the calls of signed-in
// players, files the events they cause, and lets each client poll its own events; the sweep that runs
// before every poll ends the connections of players that went quiet.
#pragma once

#include "service/ChatOperations.h"
#include "service/FriendOperations.h"
#include "service/NotificationOperations.h"
#include "service/SocialStores.h"

#include <string>

namespace service {

class SocialServer {
public:
    SocialServer(SqliteDatabase& db, AccountStore& accounts, InDateSource& inDates, ServiceStateStore& state,
                 const ServiceSeed& seed, Clock clock);

    bool Handles(const std::string& operation) const;
    // Answers one call of the signed-in account (Handles(operation) must be true).
    Result Handle(const Account& caller, const std::string& operation, const nlohmann::json& args);

    // The session ended (sign-out): the account leaves the notification channel and the chat.
    void EndSession(const std::string& inDate);
    // Withdrawal: hidden from search and recommendations while the withdrawal can still be cancelled.
    void SetHidden(const std::string& inDate, bool hidden);
    // Withdrawal done: the account's connections, events, friendships, requests, messages and chat
    // ban are deleted; the reports stay.
    void PurgeAccount(const std::string& inDate);

    SocialStores& Stores() { return stores_; }
    ChatOperations& Chat() { return chat_; }

private:
    // The poll of one channel: the sweep, the caller's last-seen time (at most once per 5 seconds
    // while it is connected), then the caller's waiting events {"events": [...]}.
    Result Poll(const Account& caller, EventChannel channel);
    void Sweep(std::int64_t nowMs);

    SocialStores stores_;
    FriendOperations friends_;
    NotificationOperations notifications_;
    ChatOperations chat_;
    SocialOperationTable operations_;
};

}  // namespace service
