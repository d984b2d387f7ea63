// Realtime notification calls of the embedded service.
#include "service/NotificationOperations.h"

#include "service/RequestArgs.h"
#include "service/ServiceAnswers.h"

namespace service {

namespace {
// Runs the notification channel by recording connections and filing events into inboxes, so the
// outcome of a call arrives as an event rather than in its Result. The handlers put in the table
// by Register open their own write transactions, while Depart and SweepGone rely on the caller's.
// An explicit disconnect and a timeout both end in Depart, so friends are told in the same way.
// All connections and events here use this one channel.
constexpr EventChannel kChannel = EventChannel::Notification;
}  // namespace

void NotificationOperations::Register(SocialOperationTable& table) {
    table["ConnectNotification"] = BindOperation(this, &NotificationOperations::ConnectNotification);
    table["DisconnectNotification"] = BindOperation(this, &NotificationOperations::DisconnectNotification);
    table["IsUserConnect"] = BindOperation(this, &NotificationOperations::IsUserConnect);
}

// Files one copy of the event per friend, and relies on the caller's write transaction.
void NotificationOperations::TellFriends(const std::string& inDate, const nlohmann::json& event,
                                         std::int64_t nowMs) {
    for (const auto& other : s_.friends.Friends(inDate))
        s_.inbox.File(other, kChannel, event, nowMs);
}

Result NotificationOperations::ConnectNotification(const Account& caller, const Args&) {
    std::int64_t now = s_.Now();
    s_.db.WriteTransaction([&] {
        // Under maintenance the refusal is filed as an event and no connection is made, yet the
        // call itself still returns success.
        if (s_.state.ServerStatus() != 0) {
            s_.inbox.FileOwn(caller.inDate, kChannel,
                             RealtimeEvent::Authorize(false, "the service is under maintenance"), now);
            return;
        }
        // Must be read before Connect, which would make the account live and hide the change. A
        // player who connects again while live gets a new Authorize event, but the friends are not
        // told twice.
        bool wasLive = s_.connections.IsLive(caller.inDate, kChannel, now);
        s_.connections.Connect(caller.inDate, kChannel, "", now);
        s_.inbox.FileOwn(caller.inDate, kChannel, RealtimeEvent::Authorize(true, ""), now);
        if (!wasLive)
            TellFriends(caller.inDate,
                        RealtimeEvent::FriendConnected(caller.inDate, s_.NicknameOf(caller.inDate)), now);
    });
    return Result::Ok();
}

Result NotificationOperations::DisconnectNotification(const Account& caller, const Args&) {
    s_.db.WriteTransaction([&] { Depart(caller.inDate, "disconnected"); });
    return Result::Ok();
}

void NotificationOperations::Depart(const std::string& inDate, const std::string& reason) {
    std::int64_t now = s_.Now();
    // An account without a connection ends here, so repeated disconnects file no events and still
    // succeed.
    auto gone = s_.connections.Disconnect(inDate, kChannel);
    if (!gone)
        return;
    s_.inbox.FileOwn(inDate, kChannel, RealtimeEvent::Disconnect(reason), now);
    TellFriends(inDate, RealtimeEvent::FriendDisconnected(inDate, s_.NicknameOf(inDate)), now);
}

// nowMs only selects the connections; Depart reads the clock itself for the events it files.
void NotificationOperations::SweepGone(std::int64_t nowMs) {
    for (const auto& connection : s_.connections.Gone(kChannel, nowMs))
        Depart(connection.inDate, "timed out");
}

Result NotificationOperations::IsUserConnect(const Account& caller, const Args& args) {
    std::string other = TextArg(args, "inDate");
    std::int64_t now = s_.Now();
    // The answer is delivered over the caller's own channel, so that channel has to be live first.
    if (!s_.connections.IsLive(caller.inDate, kChannel, now))
        return BadRequest("the notification channel is not connected");
    // Anyone but a friend reads as offline, with nothing told about it.
    bool isFriend = s_.friends.AreFriends(caller.inDate, other);
    bool online = isFriend && s_.connections.IsLive(other, kChannel, now);
    // A stranger's nickname is left empty, so the event gives away nothing beyond the id the
    // caller sent.
    std::string nickname = isFriend ? s_.NicknameOf(other) : std::string();
    s_.db.WriteTransaction([&] {
        s_.inbox.FileOwn(caller.inDate, kChannel, RealtimeEvent::IsConnectUser(online, nickname, other), now);
    });
    return Result::Ok();
}

}  // namespace service
