// The embedded service's public chat: the chat server's status, the channel list, joining one channel
// (which tells its members and hands the joiner the recent lines and the member list), sending lines to
// the channel's members, leaving, and the reports players file.
#pragma once

#include "service/SocialStores.h"

namespace service {

class ChatOperations {
public:
    static constexpr size_t kMaxMessageBytes = 512;
    static constexpr int kRecentLines = 20;
    static constexpr size_t kMaxReasonBytes = 100;
    static constexpr size_t kMaxLogBytes = 16 * 1024;
    static constexpr const char* kLogCutMarker = "\n[cut]";

    explicit ChatOperations(SocialStores& stores) : s_(stores) {}

    void Register(SocialOperationTable& table);

    // Takes the account out of its channel, if it sits in one: the other members hear of it and, unless
    // it is moving to another channel, so does the account, its leave event carrying the error (inside
    // the caller's write transaction).
    void Leave(const std::string& inDate, const ErrorInfo& error, bool moving = false);
    // Takes out every member not seen for 30 seconds (inside the caller's write transaction).
    void SweepGone(std::int64_t nowMs);
    // Takes every member out (the chat server closed).
    void CloseAll(const ErrorInfo& error);
    // Hands every member the operator's notice.
    void Notice(const std::string& subject, const std::string& message);

private:
    using Args = nlohmann::json;

    Result GetChatStatus(const Account& caller, const Args& args);
    Result GetGroupChannelList(const Account& caller, const Args& args);
    Result JoinChannel(const Account& caller, const Args& args);
    Result ChatToChannel(const Account& caller, const Args& args);
    Result IsChatConnected(const Account& caller, const Args& args);
    Result ResetChat(const Account& caller, const Args& args);
    Result SetChatFilter(const Account& caller, const Args& args);
    Result ReportUser(const Account& caller, const Args& args);

    const ChatChannelInfo* FindChannel(const std::string& address, std::int64_t port,
                                       const std::string& inDate) const;
    // Files the joiner's own events and tells the other members.
    void Enter(const std::string& inDate, const ChatChannelInfo& channel, std::int64_t nowMs);

    SocialStores& s_;
};

}  // namespace service
