// Chat calls of the embedded service.
#include "service/ChatOperations.h"

#include "service/IsoTime.h"
#include "service/RequestArgs.h"
#include "service/ServiceAnswers.h"
#include "service/SocialRows.h"
#include "service/Utf8.h"

namespace service {
namespace {

using nlohmann::json;

// Passed to every connection and inbox call here, so chat seats and events stay apart from those
// of other realtime channels.
constexpr EventChannel kChannel = EventChannel::Chat;

// The one code fills both numeric fields of the ErrorInfo.
ErrorInfo ChatError(int code, std::string reason) {
    return {code, code, std::move(reason)};
}

}  // namespace

void ChatOperations::Register(SocialOperationTable& table) {
    table["GetChatStatus"] = BindOperation(this, &ChatOperations::GetChatStatus);
    table["GetGroupChannelList"] = BindOperation(this, &ChatOperations::GetGroupChannelList);
    table["JoinChannel"] = BindOperation(this, &ChatOperations::JoinChannel);
    table["ChatToChannel"] = BindOperation(this, &ChatOperations::ChatToChannel);
    table["IsChatConnected"] = BindOperation(this, &ChatOperations::IsChatConnected);
    table["ResetChat"] = BindOperation(this, &ChatOperations::ResetChat);
    table["SetChatFilter"] = BindOperation(this, &ChatOperations::SetChatFilter);
    table["ReportUser"] = BindOperation(this, &ChatOperations::ReportUser);
}

Result ChatOperations::GetChatStatus(const Account&, const Args&) {
    return Result::Ok({{"chatServerStatus", {{"chatServer", s_.state.ChatOpen() ? "y" : "n"}}}});
}

// Matches the group name exactly; an unknown group gives an empty list, not an error. The member
// count of a row covers live connections only, since the channel's inDate is the room they are
// stored under.
Result ChatOperations::GetGroupChannelList(const Account&, const Args& args) {
    std::string group = TextArg(args, "groupName");
    std::int64_t now = s_.Now();
    json rows = json::array();
    for (const auto& channel : s_.seed.chatChannels) {
        if (channel.groupName != group)
            continue;
        rows.push_back(SocialRows::Channel(channel.serverAddress, channel.alias, channel.inDate,
                                           channel.serverPort,
                                           s_.connections.CountLive(kChannel, channel.inDate, now)));
    }
    return Result::Ok(SocialRows::List(std::move(rows)));
}

// Address, port and inDate must all match the same seed entry. The pointer refers into the seed's
// list, so it holds only while that list is unchanged; null means no match.
const ChatChannelInfo* ChatOperations::FindChannel(const std::string& address, std::int64_t port,
                                                   const std::string& inDate) const {
    for (const auto& channel : s_.seed.chatChannels) {
        if (channel.serverAddress == address && channel.serverPort == port && channel.inDate == inDate)
            return &channel;
    }
    return nullptr;
}

// The call itself answers Ok in every case. Whether the join worked reaches the caller as a Join
// event in the inbox, with an error filled in when it was refused.
Result ChatOperations::JoinChannel(const Account& caller, const Args& args) {
    const ChatChannelInfo* channel =
        FindChannel(TextArg(args, "address"), IntArg(args, "port", -1), TextArg(args, "channelInDate"));
    std::string nickname = caller.nickname.value_or("");
    std::int64_t now = s_.Now();
    s_.db.WriteTransaction([&] {
        // Tested before the channel, so a closed server is reported as closed even when the
        // requested channel does not exist.
        if (!s_.state.ChatOpen()) {
            s_.inbox.FileOwn(
                caller.inDate, kChannel,
                RealtimeEvent::Join(ChatError(kChatErrorClosed, "the chat server is closed"), true, nickname),
                now);
            return;
        }
        if (!channel) {
            s_.inbox.FileOwn(caller.inDate, kChannel,
                             RealtimeEvent::Join(ChatError(kChatErrorUnknownChannel, "no such chat channel"),
                                                 true, nickname),
                             now);
            return;
        }
        Enter(caller.inDate, *channel, now);
    });
    return Result::Ok();
}

// Runs inside the transaction opened by JoinChannel, so the seat change and all the events it
// causes are stored together. The joiner's own events are filed in the order join, recent lines,
// member list.
void ChatOperations::Enter(const std::string& inDate, const ChatChannelInfo& channel, std::int64_t nowMs) {
    auto current = s_.connections.Find(inDate, kChannel);
    // A repeated join counts as already there only while the old seat is fresh. With nowMs at
    // 100000, a seat last seen at 70000 still counts and one at 69999 does not. The joiner then
    // gets its events again, but the other members are not told twice.
    bool alreadyThere = current && current->room == channel.inDate &&
                        current->lastSeenMs >= nowMs - ConnectionStore::kGoneAfterMs;
    // Covers a move to another room and also a stale seat in the same room. It must run before
    // Connect, which overwrites the row and with it the old room whose members need the leave
    // event.
    if (current && !alreadyThere)
        Leave(inDate, {}, true);
    std::string nickname = s_.NicknameOf(inDate);
    // The seat has to exist before Live is read below, or the joiner would be missing from its own
    // member list.
    s_.connections.Connect(inDate, kChannel, channel.inDate, nowMs);
    s_.inbox.FileOwn(inDate, kChannel, RealtimeEvent::Join({}, true, nickname), nowMs);
    std::vector<std::string> members;
    // One pass does two jobs: it gathers the nicknames for the member list, joiner included, and
    // tells everyone else about a new arrival.
    for (const auto& member : s_.connections.Live(kChannel, nowMs, channel.inDate)) {
        members.push_back(s_.NicknameOf(member.inDate));
        if (member.inDate != inDate && !alreadyThere)
            s_.inbox.FileOwn(member.inDate, kChannel, RealtimeEvent::Join({}, false, nickname), nowMs);
    }
    s_.inbox.FileOwn(inDate, kChannel,
                     RealtimeEvent::RecentLogs(s_.chat.Recent(channel.inDate, kRecentLines)), nowMs);
    s_.inbox.FileOwn(inDate, kChannel, RealtimeEvent::UserList(members), nowMs);
}

// Malformed lines and callers without a fresh seat get a bad request at once, while a ban is
// reported through the inbox.
Result ChatOperations::ChatToChannel(const Account& caller, const Args& args) {
    std::string message = TextArg(args, "message");
    // The limit counts bytes, not characters: 170 three-byte characters make 510 bytes and pass,
    // 171 make 513 and are refused.
    if (message.empty() || message.size() > kMaxMessageBytes || !Utf8::IsValid(message))
        return BadRequest("a chat line is 1 to 512 bytes of UTF-8");
    std::int64_t now = s_.Now();
    auto seat = s_.connections.Find(caller.inDate, kChannel);
    // A seat that has gone quiet for more than 30 seconds is refused even if SweepGone has not
    // removed it yet.
    if (!seat || seat->lastSeenMs < now - ConnectionStore::kGoneAfterMs)
        return BadRequest("not in a chat channel");
    ChatMessage line{s_.NicknameOf(caller.inDate), message};
    s_.db.WriteTransaction([&] {
        // A banned player's line is neither stored nor sent to the room. Only the sender gets it
        // back, with the error, and the call still answers Ok.
        if (s_.chat.IsBanned(caller.inDate)) {
            s_.inbox.FileOwn(
                caller.inDate, kChannel,
                RealtimeEvent::Message(ChatError(kChatErrorBanned, "chat is blocked for this player"), line),
                now);
            return;
        }
        // The stored line and the events for the room share one transaction, so the recent log and
        // what members receive cannot drift apart.
        s_.chat.Add(seat->room, line, now);
        s_.inbox.FileAll(kChannel, RealtimeEvent::Message({}, line), now, seat->room);
    });
    return Result::Ok();
}

Result ChatOperations::IsChatConnected(const Account& caller, const Args&) {
    return Result::Ok(s_.connections.IsLive(caller.inDate, kChannel, s_.Now()));
}

// Answers Ok even when the caller sits in no channel, because Leave then does nothing.
Result ChatOperations::ResetChat(const Account& caller, const Args&) {
    s_.db.WriteTransaction([&] { Leave(caller.inDate, {}); });
    return Result::Ok();
}

Result ChatOperations::SetChatFilter(const Account&, const Args&) {
    return Result::Ok(true);
}

// Safe to call for an account without a seat. Otherwise Disconnect hands back the removed row,
// which is the only source of the room that must be told.
void ChatOperations::Leave(const std::string& inDate, const ErrorInfo& error, bool moving) {
    auto seat = s_.connections.Disconnect(inDate, kChannel);
    if (!seat)
        return;
    std::int64_t now = s_.Now();
    std::string nickname = s_.NicknameOf(inDate);
    // A mover gets no leave event of its own, since Enter files its join event right after.
    if (!moving)
        s_.inbox.FileOwn(inDate, kChannel, RealtimeEvent::Leave(error, true, nickname), now);
    // The room's event carries an empty error: why a member left is told to that member alone.
    s_.inbox.FileAll(kChannel, RealtimeEvent::Leave({}, false, nickname), now, seat->room);
}

void ChatOperations::SweepGone(std::int64_t nowMs) {
    // Gone returns a finished list, so Leave can delete the rows while the loop runs.
    for (const auto& seat : s_.connections.Gone(kChannel, nowMs))
        Leave(seat.inDate, ChatError(kChatErrorTimedOut, "timed out"));
}

void ChatOperations::CloseAll(const ErrorInfo& error) {
    s_.db.WriteTransaction([&] {
        for (const auto& seat : s_.connections.Live(kChannel, s_.Now()))
            Leave(seat.inDate, error);
    });
}

// No room is given, so the notice is not limited to one chat channel.
void ChatOperations::Notice(const std::string& subject, const std::string& message) {
    s_.db.WriteTransaction(
        [&] { s_.inbox.FileAll(kChannel, RealtimeEvent::Notice(subject, message), s_.Now()); });
}

// Refuses an overlong reason but shortens an overlong log, so a long chat history does not cost
// the player the report.
Result ChatOperations::ReportUser(const Account& caller, const Args& args) {
    std::string nickname = TextArg(args, "nickname");
    std::string reason = TextArg(args, "reason");
    std::string log = TextArg(args, "log");
    if (reason.size() > kMaxReasonBytes)
        return BadRequest("a report's reason is at most 100 bytes");
    auto reported = s_.accounts.Find(AccountStore::Key::Nickname, nickname);
    if (!reported)
        return NotFound("no player has this nickname");
    if (log.size() > kMaxLogBytes) {
        // The marker counts towards the limit. It is 6 bytes long, so the cut is asked for at
        // 16384 - 6 = 16378 bytes and the joined text stays within 16384.
        const std::string marker = kLogCutMarker;
        log = log.substr(0, Utf8::CutPoint(log, kMaxLogBytes - marker.size())) + marker;
    }
    // Keeps the reported account's inDate beside the nickname as typed, so the report still points
    // to the account if the nickname changes.
    StoredReport report{caller.inDate, reported->inDate, nickname, reason, log, IsoTime::Format(s_.Now())};
    s_.db.WriteTransaction([&] { s_.reports.Add(report); });
    return Result::Ok(nullptr, status::kNoContent);
}

}  // namespace service
