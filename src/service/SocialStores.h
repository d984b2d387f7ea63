// Everything the social operations of the embedded service share: the database and the account
// store, the clock and inDate source, the service state and seed, and the stores of connections,
// events, friends, messages, the player directory, chat and reports. Also the table the operation
// groups register their calls in.
#pragma once

#include "service/AccountStore.h"
#include "service/ChatStore.h"
#include "service/ConnectionStore.h"
#include "service/EventInbox.h"
#include "service/FriendMessageStore.h"
#include "service/FriendStore.h"
#include "service/InDateSource.h"
#include "service/PlayerDirectory.h"
#include "service/ReportStore.h"
#include "service/Result.h"
#include "service/ServiceSeed.h"
#include "service/ServiceStateStore.h"
#include "service/SqliteDatabase.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace service {

// One social call of a signed-in player: the caller's account and the call's arguments.
using SocialOperation = std::function<Result(const Account& caller, const nlohmann::json& args)>;
using SocialOperationTable = std::map<std::string, SocialOperation>;

// A call of an operation group as a social operation.
template <typename Group>
SocialOperation BindOperation(Group* group, Result (Group::*call)(const Account&, const nlohmann::json&)) {
    return [group, call](const Account& caller, const nlohmann::json& args) {
        return (group->*call)(caller, args);
    };
}

struct SocialStores {
    SocialStores(SqliteDatabase& db, AccountStore& accounts, InDateSource& inDates, ServiceStateStore& state,
                 const ServiceSeed& seed, Clock clock);

    // The account's nickname, "" when it has none or is unknown.
    std::string NicknameOf(const std::string& inDate);
    std::int64_t Now() const { return clock(); }
    // Deletes every social row of the account (not the reports); inside the caller's transaction.
    void PurgeAccount(const std::string& inDate);

    SqliteDatabase& db;
    AccountStore& accounts;
    InDateSource& inDates;
    ServiceStateStore& state;
    const ServiceSeed& seed;
    Clock clock;
    ConnectionStore connections;
    EventInbox inbox;
    FriendStore friends;
    FriendMessageStore messages;
    PlayerDirectory directory;  // after the friends: its search reads their tables
    ChatStore chat;
    ReportStore reports;
};

}  // namespace service
