// Friend calls of the embedded service.
#include "service/FriendOperations.h"

#include "service/IsoTime.h"
#include "service/RequestArgs.h"
#include "service/ServiceAnswers.h"
#include "service/SocialRows.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace service {
namespace {

using nlohmann::json;

// Carries out the friend, friend-request, random-search and message calls that Register enters by
// name in the operation table. Each call reads its arguments, checks them and answers with rows,
// with no content, or with a refusal. Writes keep their checks and changes inside one write
// transaction, so the state that was checked is the state that is changed. The caller's account
// comes in separately from the arguments, so a request cannot name someone else as the acting
// player.
constexpr int kMaxRandomGap = 100;

Result Done() {
    return Result::Ok(nullptr, status::kNoContent);
}

// Runs one write that finds its row or not: done, or the refusal naming what was not found.
Result WriteOrNotFound(SqliteDatabase& db, const std::function<bool()>& write, const char* missing) {
    // Set inside the transaction and read after it, so the answer is built once the write has
    // finished.
    bool found = false;
    db.WriteTransaction([&] { found = write(); });
    return found ? Done() : NotFound(missing);
}

}  // namespace

// The keys are the operation names that requests carry, so renaming a method here must leave its
// key alone.
void FriendOperations::Register(SocialOperationTable& table) {
    table["GetFriendList"] = BindOperation(this, &FriendOperations::GetFriendList);
    table["GetReceivedRequestList"] = BindOperation(this, &FriendOperations::GetReceivedRequestList);
    table["GetSentRequestList"] = BindOperation(this, &FriendOperations::GetSentRequestList);
    table["RequestFriend"] = BindOperation(this, &FriendOperations::RequestFriend);
    table["RevokeSentRequest"] = BindOperation(this, &FriendOperations::RevokeSentRequest);
    table["AcceptFriend"] = BindOperation(this, &FriendOperations::AcceptFriend);
    table["RejectFriend"] = BindOperation(this, &FriendOperations::RejectFriend);
    table["BreakFriend"] = BindOperation(this, &FriendOperations::BreakFriend);
    table["GetRandomTableList"] = BindOperation(this, &FriendOperations::GetRandomTableList);
    table["GetRandomUsers"] = BindOperation(this, &FriendOperations::GetRandomUsers);
    table["SendMessage"] = BindOperation(this, &FriendOperations::SendMessage);
    table["GetReceivedMessageList"] = BindOperation(this, &FriendOperations::GetReceivedMessageList);
    table["ReadReceivedMessage"] = BindOperation(this, &FriendOperations::ReadReceivedMessage);
    table["DeleteReceivedMessage"] = BindOperation(this, &FriendOperations::DeleteReceivedMessage);
}

std::string FriendOperations::NowText() const {
    return IsoTime::Format(s_.Now());
}

Result FriendOperations::GetFriendList(const Account& caller, const Args&) {
    return Result::Ok(SocialRows::List(s_.friends.FriendRows(caller.inDate)));
}

Result FriendOperations::GetReceivedRequestList(const Account& caller, const Args&) {
    return Result::Ok(SocialRows::List(s_.friends.ReceivedRows(caller.inDate)));
}

Result FriendOperations::GetSentRequestList(const Account& caller, const Args&) {
    return Result::Ok(SocialRows::List(s_.friends.SentRows(caller.inDate)));
}

// Returns the first reason against a request, or nothing when it may go ahead. It reads state that
// the following insert depends on, so it has to run inside the same transaction as AddRequest.
std::optional<Result> FriendOperations::RequestRefusal(const Account& caller, const std::string& other) {
    if (other == caller.inDate)
        return BadRequest("a player cannot befriend itself");
    // A hidden player gets the same answer as an unknown one, so the caller cannot tell that the
    // account exists.
    if (!s_.accounts.Find(AccountStore::Key::InDate, other) || s_.directory.IsHidden(other))
        return NotFound("no player has this inDate");
    if (s_.friends.AreFriends(caller.inDate, other))
        return Conflict("already friends");
    // Both directions are checked, so two players have at most one pending request between them.
    // If the other player asked first, the caller has to accept that request instead of sending
    // one.
    if (s_.friends.HasRequest(caller.inDate, other) || s_.friends.HasRequest(other, caller.inDate))
        return Conflict("a request between the two players is pending");
    // The limit counts the requests waiting at the receiver, whoever sent them.
    if (s_.friends.ReceivedCount(other) >= kMaxReceivedRequests)
        return Conflict("the player has too many pending requests");
    return std::nullopt;
}

Result FriendOperations::RequestFriend(const Account& caller, const Args& args) {
    std::string other = TextArg(args, "inDate");
    // Starts as success; a refusal inside the transaction overwrites it and returns before
    // anything is written.
    Result answer = Done();
    s_.db.WriteTransaction([&] {
        if (auto refusal = RequestRefusal(caller, other)) {
            answer = *refusal;
            return;
        }
        s_.friends.AddRequest(caller.inDate, other, NowText());
        // The result is ignored on purpose: a player who is not live gets no event but still finds
        // the request in the received list.
        s_.inbox.File(other, EventChannel::Notification, RealtimeEvent::FriendRequestReceived(), s_.Now());
    });
    return answer;
}

Result FriendOperations::RevokeSentRequest(const Account& caller, const Args& args) {
    std::string other = TextArg(args, "inDate");
    return WriteOrNotFound(
        s_.db, [&] { return s_.friends.DeleteRequest(caller.inDate, other); },
        "no request was sent to this player");
}

Result FriendOperations::AcceptFriend(const Account& caller, const Args& args) {
    std::string requester = TextArg(args, "inDate");
    Result answer = Done();
    s_.db.WriteTransaction([&] {
        // The requester comes first here, as the one who sent the request. Swapping the arguments
        // would let players accept their own requests.
        if (!s_.friends.HasRequest(requester, caller.inDate)) {
            answer = NotFound("no request was received from this player");
            return;
        }
        // Both lists gain an entry, so both need room. Requests are sent without a look at the
        // friend count, which makes this the place where the limit holds. On refusal the request
        // stays pending and can be accepted later.
        if (s_.friends.FriendCount(caller.inDate) >= kMaxFriends ||
            s_.friends.FriendCount(requester) >= kMaxFriends) {
            answer = Conflict("the friend list is full");
            return;
        }
        // The request goes in the same transaction that creates the friendship, so the pair is
        // never both pending and befriended.
        s_.friends.DeleteRequest(requester, caller.inDate);
        s_.friends.MakeFriends(caller.inDate, requester, NowText());
        s_.inbox.File(requester, EventChannel::Notification, RealtimeEvent::FriendRequestAccepted(),
                      s_.Now());
    });
    return answer;
}

Result FriendOperations::RejectFriend(const Account& caller, const Args& args) {
    std::string requester = TextArg(args, "inDate");
    // The same deletion as in RevokeSentRequest with the roles reversed: here the caller is the
    // receiver. The requester is sent no event.
    return WriteOrNotFound(
        s_.db, [&] { return s_.friends.DeleteRequest(requester, caller.inDate); },
        "no request was received from this player");
}

Result FriendOperations::BreakFriend(const Account& caller, const Args& args) {
    std::string other = TextArg(args, "inDate");
    return WriteOrNotFound(
        s_.db, [&] { return s_.friends.Unfriend(caller.inDate, other); }, "the players are not friends");
}

Result FriendOperations::GetRandomTableList(const Account&, const Args&) {
    json rows = json::array();
    for (const auto& table : s_.seed.randomTables)
        rows.push_back(SocialRows::RandomTable(table.title, table.uuid, table.randomType));
    return Result::Ok(SocialRows::List(std::move(rows)));
}

Result FriendOperations::GetRandomUsers(const Account& caller, const Args& args) {
    std::int64_t type = IntArg(args, "type", 0);
    std::string uuid = TextArg(args, "uuid");
    std::int64_t pivot = IntArg(args, "pivot", std::numeric_limits<std::int64_t>::max());
    std::int64_t gap = IntArg(args, "gap", 10);
    std::int64_t count = IntArg(args, "count", kMaxRandomUsers);
    // A gap above the limit is refused, whereas a count above its limit is accepted and reduced
    // further down.
    if (pivot < 0 || gap < 0 || gap > kMaxRandomGap || count < 1)
        return BadRequest("pivot, gap or count out of range");
    // The id and the type must match in the same table; an id paired with another table's type is
    // refused.
    bool known =
        std::any_of(s_.seed.randomTables.begin(), s_.seed.randomTables.end(),
                    [&](const auto& table) { return table.uuid == uuid && table.randomType == type; });
    if (!known)
        return NotFound("no random-search table of this id and type");
    // Only user tables exist; guild search has nothing to draw from.
    json rows = json::array();
    if (type == static_cast<int>(RandomType::User)) {
        // The minimum is taken in 64 bits before narrowing, so a count such as 5000000000 becomes
        // the limit instead of being cut to an unrelated int.
        int wanted = static_cast<int>(std::min<std::int64_t>(count, kMaxRandomUsers));
        for (const auto& inDate : s_.directory.DrawRandom(caller.inDate, wanted))
            rows.push_back(SocialRows::RandomUser(inDate));
    }
    return Result::Ok(SocialRows::List(std::move(rows)));
}

Result FriendOperations::SendMessage(const Account& caller, const Args& args) {
    std::string receiver = TextArg(args, "receiverInDate");
    std::string content = TextArg(args, "content");
    // Checked before the transaction, since it needs no stored state.
    if (content != kFriendPoint)
        return BadRequest("only friend points can be sent");
    Result answer = Done();
    s_.db.WriteTransaction([&] {
        // Tested inside the transaction, so a friendship cannot end between this check and the
        // insert. An unknown receiver fails here as well, because it is nobody's friend.
        if (!s_.friends.AreFriends(caller.inDate, receiver)) {
            answer = Forbidden("messages go between friends only");
            return;
        }
        // Read once, so the window, the stored sending time and the event all share the same
        // moment.
        std::int64_t now = s_.Now();
        std::int64_t since = now - kGuardWindowMs;
        // Two limits apply, one for this receiver and one for the sender's messages to anyone.
        // Reaching either refuses the send: with a limit of n, the message that finds n already in
        // the window is turned away.
        if (s_.messages.SentToSince(caller.inDate, receiver, since) >= kMaxMessagesPerPair ||
            s_.messages.SentSince(caller.inDate, since) >= kMaxMessagesPerSender) {
            answer = TooManyRequests("too many messages in the last 24 hours");
            return;
        }
        // Uses the same cutoff as the counts above, so it removes only deleted messages that no
        // longer count. A later cutoff would erase rows the guard still needs.
        s_.messages.PruneDeleted(since);
        s_.messages.Add(s_.inDates.Next(), caller.inDate, receiver, content, now);
        s_.inbox.File(receiver, EventChannel::Notification, RealtimeEvent::MessageReceived(), now);
    });
    return answer;
}

Result FriendOperations::GetReceivedMessageList(const Account& caller, const Args&) {
    return Result::Ok(SocialRows::List(s_.messages.ReceivedRows(caller.inDate, kMaxReceivedMessages)));
}

Result FriendOperations::ReadReceivedMessage(const Account& caller, const Args& args) {
    std::string inDate = TextArg(args, "inDate");
    // The caller is passed as the receiver, so another player's message is answered as not found.
    return WriteOrNotFound(
        s_.db, [&] { return s_.messages.MarkRead(inDate, caller.inDate); }, "no such message");
}

Result FriendOperations::DeleteReceivedMessage(const Account& caller, const Args& args) {
    std::string inDate = TextArg(args, "inDate");
    // Only hides the message from the caller. The row stays and keeps counting against its sender,
    // so deleting a gift does not allow a new one early.
    return WriteOrNotFound(
        s_.db, [&] { return s_.messages.DeleteForReceiver(inDate, caller.inDate); }, "no such message");
}

}  // namespace service
