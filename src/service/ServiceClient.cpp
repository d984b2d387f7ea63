// The typed calls of the service client, each carried as one named request.
#include "service/ServiceClient.h"

#include <stdexcept>

namespace service {

using nlohmann::json;

namespace {

// Starting from an explicit array makes an empty vector travel as [] instead of null. The entries
// keep their order.
json EntriesJson(const std::vector<TransactionEntry>& entries) {
    json list = json::array();
    for (const auto& entry : entries)
        list.push_back(entry.ToJson());
    return list;
}

}  // namespace

// The synchronous path: the request goes straight to Send and its Result returns to the caller
// without touching queue_. An operation called without arguments sends an empty object, the
// default declared in the header.
Result ServiceClient::Call(std::string operation, json args) {
    return Send(Request{std::move(operation), std::move(args)});
}

// Queued methods come through here to Submit, which is virtual, so a derived client can change how
// they are carried without changing the methods themselves.
void ServiceClient::Queued(std::string operation, json args, Callback callback) {
    Submit(Request{std::move(operation), std::move(args)}, std::move(callback));
}

// Send runs to completion before Add is reached, so a slow Send blocks the caller even for a
// queued call. Only the callback is put off.
void ServiceClient::Submit(const Request& request, Callback callback) {
    queue_.Add(Send(request), std::move(callback));
}

// Reduces a Result to the ErrorInfo that the match calls return. Success gives a default
// ErrorInfo. A failure carries the message, or the error code when the message is empty, so the
// caller still gets some text to show or log.
ErrorInfo ServiceClient::MatchCall(std::string operation, json args) {
    Result result = Call(std::move(operation), std::move(args));
    if (result.success)
        return {};
    return ErrorInfo::Failure(result.message.empty() ? result.errorCode : result.message);
}

// The settings are copied field by field under their own names, so a new member of ClientSettings
// reaches the service only once it is added to this list too.
Result ServiceClient::Initialize(const ClientSettings& s) {
    return Call("Initialize", {{"clientAppId", s.clientAppId},
                               {"signatureKey", s.signatureKey},
                               {"functionKey", s.functionKey},
                               {"allPlatforms", s.allPlatforms},
                               {"logReport", s.logReport},
                               {"timeoutSeconds", s.timeoutSeconds},
                               {"asyncPoll", s.asyncPoll}});
}

Result ServiceClient::TokenLogin() {
    return Call("TokenLogin");
}

// An extra left at its default is still sent, as an empty string, so the request has the same
// three keys every time.
Result ServiceClient::CustomSignUp(const std::string& id, const std::string& password,
                                   const std::string& extra) {
    return Call("CustomSignUp", {{"id", id}, {"password", password}, {"extra", extra}});
}

Result ServiceClient::CustomLogin(const std::string& id, const std::string& password) {
    return Call("CustomLogin", {{"id", id}, {"password", password}});
}

Result ServiceClient::GuestLogin() {
    return Call("GuestLogin");
}
Result ServiceClient::DeleteGuestInfo() {
    return Call("DeleteGuestInfo");
}
Result ServiceClient::GetUserInfo() {
    return Call("GetUserInfo");
}
Result ServiceClient::IsAccessTokenAlive() {
    return Call("IsAccessTokenAlive");
}
Result ServiceClient::RefreshToken() {
    return Call("RefreshToken");
}

Result ServiceClient::CheckFederationToken(const std::string& token) {
    return Call("CheckFederationToken", {{"token", token}});
}

// Sends the same single argument as CheckFederationToken and FederationLogin. The operation name
// alone decides whether the token is checked, linked or used to sign in.
Result ServiceClient::ChangeCustomToFederation(const std::string& token) {
    return Call("ChangeCustomToFederation", {{"token", token}});
}

Result ServiceClient::FederationLogin(const std::string& token) {
    return Call("FederationLogin", {{"token", token}});
}

Result ServiceClient::CheckNicknameDuplication(const std::string& nickname) {
    return Call("CheckNicknameDuplication", {{"nickname", nickname}});
}

Result ServiceClient::CreateNickname(const std::string& nickname) {
    return Call("CreateNickname", {{"nickname", nickname}});
}

Result ServiceClient::UpdateNickname(const std::string& nickname) {
    return Call("UpdateNickname", {{"nickname", nickname}});
}

Result ServiceClient::GetLatestVersion() {
    return Call("GetLatestVersion");
}

// Queued has no default for its arguments, unlike Call, so methods without parameters pass an
// empty object explicitly.
void ServiceClient::GetServerStatus(Callback callback) {
    Queued("GetServerStatus", json::object(), std::move(callback));
}

// Adapts a text callback to the Result callback that the queue expects. The callback is moved into
// the lambda because it runs after this method has returned.
void ServiceClient::GetTempNotice(TextCallback callback) {
    Queued("GetTempNotice", json::object(), [callback = std::move(callback)](const Result& result) {
        // The wrapping lambda is never empty, so the queue cannot tell that the caller passed no
        // callback. Without this test, calling an empty std::function would throw. A failed call
        // passes "", which the caller cannot tell from having no notice.
        if (callback)
            callback(result.success ? result.returnValue : std::string());
    });
}

// graceDays is forwarded unchanged, so the 0 that asks for the standard grace is resolved by the
// service and not here.
void ServiceClient::WithdrawAccount(int graceDays, Callback callback) {
    Queued("WithdrawAccount", {{"graceDays", graceDays}}, std::move(callback));
}

void ServiceClient::Logout(Callback callback) {
    Queued("Logout", json::object(), std::move(callback));
}
void ServiceClient::PutDeviceToken(Callback callback) {
    Queued("PutDeviceToken", json::object(), std::move(callback));
}

void ServiceClient::DeleteDeviceToken(Callback callback) {
    Queued("DeleteDeviceToken", json::object(), std::move(callback));
}

void ServiceClient::VerifyPurchase(const std::string& receipt, Callback callback) {
    Queued("VerifyPurchase", {{"receipt", receipt}}, std::move(callback));
}

void ServiceClient::GetUserInfoByNickname(const std::string& nickname, Callback callback) {
    Queued("GetUserInfoByNickname", {{"nickname", nickname}}, std::move(callback));
}

void ServiceClient::GetPublicPlayerData(const std::string& ownerInDate, Callback callback) {
    Queued("GetPublicPlayerData", {{"ownerInDate", ownerInDate}}, std::move(callback));
}

void ServiceClient::GetChartList(Callback callback) {
    Queued("GetChartList", json::object(), std::move(callback));
}

// Splits failures in two: a server error means the cache itself could not be read and is thrown,
// while any other failure becomes "". A caller therefore has to handle both an exception and an
// empty text.
std::string ServiceClient::GetLocalChart(const std::string& fileId) {
    Result result = Call("GetLocalChart", {{"fileId", fileId}});
    if (!result.success && result.statusCode == status::kServerError)
        throw std::runtime_error(result.message);
    return result.success ? result.returnValue : std::string();
}

// The id travels as a JSON number here but as a string in GetLocalChart, so whatever handles the
// two operations must accept each in its own form.
void ServiceClient::DownloadChartToCache(std::int64_t fileId, Callback callback) {
    Queued("DownloadChartToCache", {{"fileId", fileId}}, std::move(callback));
}

void ServiceClient::GetTableList(Callback callback) {
    Queued("GetTableList", json::object(), std::move(callback));
}

// The limit is passed on as given, with no clamping of zero or negative values, as in the mail and
// notice lists below.
void ServiceClient::GetMyRows(const std::string& table, int limit, Callback callback) {
    Queued("GetMyRows", {{"table", table}, {"limit", limit}}, std::move(callback));
}

void ServiceClient::DeleteMyRow(const std::string& table, const std::string& rowInDate,
                                const std::string& ownerInDate, Callback callback) {
    Queued("DeleteMyRow", {{"table", table}, {"rowInDate", rowInDate}, {"ownerInDate", ownerInDate}},
           std::move(callback));
}

// Waits for the answer, while TransactionWriteAsync sends the same operation with the same
// arguments through the queue. A change to the argument object has to be made in both. An empty
// writeId is still sent.
Result ServiceClient::TransactionWrite(const std::vector<TransactionEntry>& entries,
                                       const std::string& writeId) {
    return Call("TransactionWrite", {{"entries", EntriesJson(entries)}, {"writeId", writeId}});
}

// The entries are turned into JSON before this returns, so the caller may change or destroy the
// vector at once, even if a derived Submit holds the request back.
void ServiceClient::TransactionWriteAsync(const std::vector<TransactionEntry>& entries, Callback callback,
                                          const std::string& writeId) {
    Queued("TransactionWrite", {{"entries", EntriesJson(entries)}, {"writeId", writeId}},
           std::move(callback));
}

void ServiceClient::GetAdminPostList(int limit, Callback callback) {
    Queued("GetAdminPostList", {{"limit", limit}}, std::move(callback));
}

void ServiceClient::ReceiveAdminPost(const std::string& inDate, Callback callback) {
    Queued("ReceiveAdminPost", {{"inDate", inDate}}, std::move(callback));
}

void ServiceClient::ReceiveAdminPostAll(Callback callback) {
    Queued("ReceiveAdminPostAll", json::object(), std::move(callback));
}

void ServiceClient::GetRankPostList(int limit, Callback callback) {
    Queued("GetRankPostList", {{"limit", limit}}, std::move(callback));
}

void ServiceClient::ReceiveRankPostAll(Callback callback) {
    Queued("ReceiveRankPostAll", json::object(), std::move(callback));
}

void ServiceClient::GetNoticeList(int limit, Callback callback) {
    Queued("GetNoticeList", {{"limit", limit}}, std::move(callback));
}

void ServiceClient::GetFriendList(Callback callback) {
    Queued("GetFriendList", json::object(), std::move(callback));
}

void ServiceClient::GetReceivedRequestList(Callback callback) {
    Queued("GetReceivedRequestList", json::object(), std::move(callback));
}

void ServiceClient::GetSentRequestList(Callback callback) {
    Queued("GetSentRequestList", json::object(), std::move(callback));
}

// The five friend calls from here to BreakFriend share one argument key, so passing an inDate to
// the wrong one still makes a well-formed request.
void ServiceClient::RequestFriend(const std::string& inDate, Callback callback) {
    Queued("RequestFriend", {{"inDate", inDate}}, std::move(callback));
}

void ServiceClient::RevokeSentRequest(const std::string& inDate, Callback callback) {
    Queued("RevokeSentRequest", {{"inDate", inDate}}, std::move(callback));
}

void ServiceClient::AcceptFriend(const std::string& inDate, Callback callback) {
    Queued("AcceptFriend", {{"inDate", inDate}}, std::move(callback));
}

void ServiceClient::RejectFriend(const std::string& inDate, Callback callback) {
    Queued("RejectFriend", {{"inDate", inDate}}, std::move(callback));
}

void ServiceClient::BreakFriend(const std::string& inDate, Callback callback) {
    Queued("BreakFriend", {{"inDate", inDate}}, std::move(callback));
}

void ServiceClient::GetRandomTableList(Callback callback) {
    Queued("GetRandomTableList", json::object(), std::move(callback));
}

// The enum travels as its integer value, which makes the numbering of RandomType part of the
// request format: reordering its members would change what is asked for.
void ServiceClient::GetRandomUsers(RandomType type, const std::string& uuid, std::int64_t pivot, int gap,
                                   int count, Callback callback) {
    Queued(
        "GetRandomUsers",
        {{"type", static_cast<int>(type)}, {"uuid", uuid}, {"pivot", pivot}, {"gap", gap}, {"count", count}},
        std::move(callback));
}

void ServiceClient::SendMessage(const std::string& receiverInDate, const std::string& content,
                                Callback callback) {
    Queued("SendMessage", {{"receiverInDate", receiverInDate}, {"content", content}}, std::move(callback));
}

void ServiceClient::GetReceivedMessageList(Callback callback) {
    Queued("GetReceivedMessageList", json::object(), std::move(callback));
}

void ServiceClient::ReadReceivedMessage(const std::string& inDate, Callback callback) {
    Queued("ReadReceivedMessage", {{"inDate", inDate}}, std::move(callback));
}

void ServiceClient::DeleteReceivedMessage(const std::string& inDate, Callback callback) {
    Queued("DeleteReceivedMessage", {{"inDate", inDate}}, std::move(callback));
}

void ServiceClient::GetChatStatus(Callback callback) {
    Queued("GetChatStatus", json::object(), std::move(callback));
}

// Names the player by nickname, where the message and friend calls use an inDate.
void ServiceClient::ReportUser(const std::string& nickname, const std::string& reason, const std::string& log,
                               Callback callback) {
    Queued("ReportUser", {{"nickname", nickname}, {"reason", reason}, {"log", log}}, std::move(callback));
}

// True needs a successful call whose JSON is a boolean true. The type is tested before
// get<bool>(), which would throw on any other type, so a failed or odd answer reads as not
// connected.
bool ServiceClient::IsChatConnected() {
    Result result = Call("IsChatConnected");
    return result.success && result.json.is_boolean() && result.json.get<bool>();
}

bool ServiceClient::ResetChat() {
    return Call("ResetChat").success;
}
// The return value says whether the call succeeded, not whether the filter is on:
// SetChatFilter(false) returns true once switching it off is accepted. As with ResetChat, the
// reason for a failure is dropped.
bool ServiceClient::SetChatFilter(bool on) {
    return Call("SetChatFilter", {{"on", on}}).success;
}

Result ServiceClient::GetGroupChannelList(const std::string& groupName) {
    return Call("GetGroupChannelList", {{"groupName", groupName}});
}

// A successful Result covers only the request. The join event reaches the game through PollChat,
// so a caller that stops polling never learns the outcome.
Result ServiceClient::JoinChannel(const std::string& address, std::uint16_t port,
                                  const std::string& groupName, const std::string& channelInDate) {
    return Call(
        "JoinChannel",
        {{"address", address}, {"port", port}, {"groupName", groupName}, {"channelInDate", channelInDate}});
}

Result ServiceClient::ChatToChannel(const std::string& message) {
    return Call("ChatToChannel", {{"message", message}});
}
// Fetches the waiting events with a synchronous poll operation. A failed call, or an answer that
// is not an object, gives an empty array, so the poll methods need no error path of their own and
// a failed poll looks like a quiet one.
nlohmann::json ServiceClient::TakeEvents(EventChannel channel) {
    Result answer = Call(channel == EventChannel::Chat ? "PollChat" : "PollNotification");
    if (!answer.success || !answer.json.is_object())
        return json::array();
    // value() throws on anything but an object, which is why the type is checked first. An object
    // without "events" also gives an empty array.
    return answer.json.value("events", json::array());
}

// Events go to chatEvents_, the same object that Chat() hands out, so what the game sets up there
// is what receives them. The poll does not pass through the request queue.
void ServiceClient::PollChat() {
    RealtimeEvent::Deliver(TakeEvents(EventChannel::Chat), chatEvents_);
}

Result ServiceClient::ConnectNotification() {
    return Call("ConnectNotification");
}
Result ServiceClient::DisconnectNotification() {
    return Call("DisconnectNotification");
}
// The Result tells only whether the question was sent. Whether the user is online comes later,
// through PollNotification.
Result ServiceClient::IsUserConnect(const std::string& inDate) {
    return Call("IsUserConnect", {{"inDate", inDate}});
}

// Works as PollChat does, but with the notification channel and notificationEvents_, so each
// channel needs its own regular poll.
void ServiceClient::PollNotification() {
    RealtimeEvent::Deliver(TakeEvents(EventChannel::Notification), notificationEvents_);
}

// This and the match calls down to ChatToGameRoom are synchronous and go through MatchCall, so a
// refusal comes back as an ErrorInfo at once and no callback is involved.
ErrorInfo ServiceClient::JoinMatchMakingServer() {
    return MatchCall("JoinMatchMakingServer");
}
ErrorInfo ServiceClient::LeaveMatchMakingServer() {
    return MatchCall("LeaveMatchMakingServer");
}
ErrorInfo ServiceClient::CreateMatchRoom() {
    return MatchCall("CreateMatchRoom");
}
// Players are invited and kicked by nickname, not by the inDate that the friend calls take.
ErrorInfo ServiceClient::InviteUser(const std::string& nickname) {
    return MatchCall("InviteUser", {{"nickname", nickname}});
}
ErrorInfo ServiceClient::KickUser(const std::string& nickname) {
    return MatchCall("KickUser", {{"nickname", nickname}});
}
ErrorInfo ServiceClient::LeaveMatchRoom() {
    return MatchCall("LeaveMatchRoom");
}
ErrorInfo ServiceClient::CancelMatchMaking() {
    return MatchCall("CancelMatchMaking");
}

// The address and port correspond to serverPublicHostName and serverPort in the answer of
// IsGameRoomActive. The roomToken from that answer is not sent here but with JoinGameRoom.
ErrorInfo ServiceClient::JoinGameServer(const std::string& address, std::uint16_t port, bool isReconnect) {
    return MatchCall("JoinGameServer", {{"address", address}, {"port", port}, {"isReconnect", isReconnect}});
}

ErrorInfo ServiceClient::JoinGameRoom(const std::string& roomToken) {
    return MatchCall("JoinGameRoom", {{"roomToken", roomToken}});
}

ErrorInfo ServiceClient::LeaveGameServer() {
    return MatchCall("LeaveGameServer");
}

// Both lists become JSON arrays in the order given, and an empty one is sent as [], so a match
// without losers still has both keys.
ErrorInfo ServiceClient::MatchEnd(const std::vector<std::int64_t>& winners,
                                  const std::vector<std::int64_t>& losers) {
    return MatchCall("MatchEnd", {{"winners", winners}, {"losers", losers}});
}

ErrorInfo ServiceClient::ChatToGameRoom(int mode, const std::string& message) {
    return MatchCall("ChatToGameRoom", {{"mode", mode}, {"message", message}});
}

// The Result is dropped, so the caller is not told when a poll fails.
void ServiceClient::PollMatch() {
    Call("PollMatch");
}

// The one match call that is queued: its answer arrives in the callback, not as an ErrorInfo.
void ServiceClient::IsGameRoomActive(Callback callback) {
    Queued("IsGameRoomActive", json::object(), std::move(callback));
}

}  // namespace service
