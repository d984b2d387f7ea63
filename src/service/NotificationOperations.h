// The embedded service's realtime notification channel: connecting and disconnecting (which tell the
// player's friends), whether a friend is online, and the departure of a player whose connection went
// quiet for 30 seconds.
#pragma once

#include "service/SocialStores.h"

namespace service {

class NotificationOperations {
public:
    explicit NotificationOperations(SocialStores& stores) : s_(stores) {}

    void Register(SocialOperationTable& table);

    // Ends the account's connection, if it has one, telling the account and its live friends
    // (inside the caller's write transaction).
    void Depart(const std::string& inDate, const std::string& reason);
    // Ends every connection not seen for 30 seconds (inside the caller's write transaction).
    void SweepGone(std::int64_t nowMs);

private:
    using Args = nlohmann::json;

    Result ConnectNotification(const Account& caller, const Args& args);
    Result DisconnectNotification(const Account& caller, const Args& args);
    Result IsUserConnect(const Account& caller, const Args& args);

    void TellFriends(const std::string& inDate, const nlohmann::json& event, std::int64_t nowMs);

    SocialStores& s_;
};

}  // namespace service
