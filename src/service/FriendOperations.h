// The embedded service's friend calls: friend and request lists, requests and their answers, the end
// of a friendship, random search, and the messages friends send each other. The caller is always the
// session's account; the other player is named by its inDate.
#pragma once

#include "service/SocialStores.h"

namespace service {

class FriendOperations {
public:
    static constexpr int kMaxFriends = 30;
    static constexpr int kMaxReceivedRequests = 30;
    static constexpr int kMaxRandomUsers = 10;
    static constexpr int kMaxReceivedMessages = 100;
    // The sending guard: per pair and per sender in any 24 hours, twice what the daily rules allow.
    static constexpr int kMaxMessagesPerPair = 2;
    static constexpr int kMaxMessagesPerSender = 60;
    static constexpr std::int64_t kGuardWindowMs = 24LL * 3600 * 1000;
    static constexpr const char* kFriendPoint = "FriendPoint";

    explicit FriendOperations(SocialStores& stores) : s_(stores) {}

    void Register(SocialOperationTable& table);

private:
    using Args = nlohmann::json;

    Result GetFriendList(const Account& caller, const Args& args);
    Result GetReceivedRequestList(const Account& caller, const Args& args);
    Result GetSentRequestList(const Account& caller, const Args& args);
    Result RequestFriend(const Account& caller, const Args& args);
    Result RevokeSentRequest(const Account& caller, const Args& args);
    Result AcceptFriend(const Account& caller, const Args& args);
    Result RejectFriend(const Account& caller, const Args& args);
    Result BreakFriend(const Account& caller, const Args& args);
    Result GetRandomTableList(const Account& caller, const Args& args);
    Result GetRandomUsers(const Account& caller, const Args& args);
    Result SendMessage(const Account& caller, const Args& args);
    Result GetReceivedMessageList(const Account& caller, const Args& args);
    Result ReadReceivedMessage(const Account& caller, const Args& args);
    Result DeleteReceivedMessage(const Account& caller, const Args& args);

    // The refusal of a request from caller to other, or nothing when it may be sent.
    std::optional<Result> RequestRefusal(const Account& caller, const std::string& other);
    std::string NowText() const;

    SocialStores& s_;
};

}  // namespace service
