// The one interface the game calls for the game-backend service. Synchronous calls answer at once;
// queued calls are made at once and answered through the request queue at the main loop's next poll,
// callbacks in the order the calls were made. Every call is carried as a Request named after the
// method (the fake client is scripted by these names), arguments named after the parameters.
#pragma once

#include "service/ErrorHandler.h"
#include "service/RealtimeEvent.h"
#include "service/RequestQueue.h"
#include "service/Result.h"
#include "service/ServiceTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace service {

class ServiceClient {
public:
    using TextCallback = std::function<void(const std::string&)>;

    virtual ~ServiceClient() = default;

    // --- client state ---
    virtual bool IsInitialized() const = 0;
    // The signed-in player's row id: the owner inDate of the player's rows ("" when signed out).
    virtual std::string OwnerInDate() const = 0;
    // The signed-in player's service nickname ("" when none).
    virtual std::string Nickname() const = 0;
    // The push token this device registers with PutDeviceToken.
    virtual std::string DeviceToken() const = 0;
    ErrorHandler& Errors() { return errors_; }
    RequestQueue& Queue() { return queue_; }

    // --- start, sign-in and account (synchronous) ---
    Result Initialize(const ClientSettings& settings);
    Result TokenLogin();
    Result CustomSignUp(const std::string& id, const std::string& password, const std::string& extra = "");
    Result CustomLogin(const std::string& id, const std::string& password);
    // Signs in with the stored guest identity, created when absent. An unknown identity (also one whose
    // account was withdrawn more than a week ago) answers the error code error::kIdentityUnknown; any
    // other failure leaves the identity alone.
    Result GuestLogin();
    Result DeleteGuestInfo();
    // {"row": {"gamerId", "federationId" (null when unlinked), "subscriptionType", "inDate", "nickname"}}
    Result GetUserInfo();
    Result IsAccessTokenAlive();
    // "401" with message::kBadRefreshToken when the account signed in elsewhere since.
    Result RefreshToken();
    // "204": no account has this identity; "200": one has.
    Result CheckFederationToken(const std::string& token);
    Result ChangeCustomToFederation(const std::string& token);
    Result FederationLogin(const std::string& token);
    // Success means the name is free.
    Result CheckNicknameDuplication(const std::string& nickname);
    Result CreateNickname(const std::string& nickname);
    Result UpdateNickname(const std::string& nickname);
    // {"version", "type"}
    Result GetLatestVersion();

    // --- account (queued) ---
    // {"serverStatus": int}, 0 healthy
    void GetServerStatus(Callback callback);
    // The notice text {"isUse", "contents"}, or "" when there is none or the call failed.
    void GetTempNotice(TextCallback callback);
    // 0: the standard grace. The account's sessions end and it is hidden, keeping its nickname; any
    // sign-in within a week restores it with its rows, after that it is purged.
    void WithdrawAccount(int graceDays, Callback callback);
    void Logout(Callback callback);
    void PutDeviceToken(Callback callback);
    void DeleteDeviceToken(Callback callback);
    // {"row": {"nickname", "inDate", "lastLogin"}}
    void GetUserInfoByNickname(const std::string& nickname, Callback callback);
    // {"rows": [row]}: the public columns of another player's PlayerData row, typed.
    void GetPublicPlayerData(const std::string& ownerInDate, Callback callback);

    // --- store purchases (queued) ---
    // A signed store receipt (PurchaseReceipt): "200" {"productId", "receiptId"} the first time the
    // service accepts it for the signed-in player; "400" when it is forged, broken, another player's or
    // for no cash shop row; "409" when it was used.
    void VerifyPurchase(const std::string& receipt, Callback callback);

    // --- game tables ---
    // Flat rows [{"chartName", "chartExplain", "selectedChartFileId", "old"}] (typed in the answer).
    void GetChartList(Callback callback);
    // The cached text of a game table by file id (decimal text): "" when not cached or not readable
    // as JSON; throws std::runtime_error when the cache cannot be read at all.
    std::string GetLocalChart(const std::string& fileId);
    // The table's JSON {"rows": [...]}, also written to the local cache.
    void DownloadChartToCache(std::int64_t fileId, Callback callback);

    // --- player tables ---
    // {"tables": [{"tableName", "tableExplaination", "isChecked", "hasSchema"}]}
    void GetTableList(Callback callback);
    // {"rows": [typed row with "inDate", "updatedAt", "owner_inDate", "writeId" and its columns]}
    void GetMyRows(const std::string& table, int limit, Callback callback);
    void DeleteMyRow(const std::string& table, const std::string& rowInDate, const std::string& ownerInDate,
                     Callback callback);
    // All or nothing; {"putItem": [{"table", "inDate"}]}. A sign-in elsewhere answers "401",
    // error::kBadUnauthorized and message::kBadRefreshToken. The service keeps the write id (at most 64
    // characters) on every row the write touches and answers it as the row's "writeId".
    Result TransactionWrite(const std::vector<TransactionEntry>& entries, const std::string& writeId = "");
    void TransactionWriteAsync(const std::vector<TransactionEntry>& entries, Callback callback,
                               const std::string& writeId = "");

    // --- mail and notices ---
    // {"postList": [mail]}
    void GetAdminPostList(int limit, Callback callback);
    // {"postItems": [item]}
    void ReceiveAdminPost(const std::string& inDate, Callback callback);
    // {"postItems": [[item]]}
    void ReceiveAdminPostAll(Callback callback);
    void GetRankPostList(int limit, Callback callback);
    void ReceiveRankPostAll(Callback callback);
    void GetNoticeList(int limit, Callback callback);

    // --- friends and random search (queued) ---
    // {"rows": [{"inDate", "nickname", "lastLogin", "createdAt"} typed]}
    void GetFriendList(Callback callback);
    void GetReceivedRequestList(Callback callback);
    void GetSentRequestList(Callback callback);
    void RequestFriend(const std::string& inDate, Callback callback);
    void RevokeSentRequest(const std::string& inDate, Callback callback);
    void AcceptFriend(const std::string& inDate, Callback callback);
    void RejectFriend(const std::string& inDate, Callback callback);
    void BreakFriend(const std::string& inDate, Callback callback);
    // {"rows": [{"title", "uuid", "randomType"}]}
    void GetRandomTableList(Callback callback);
    // {"rows": [{"gamerInDate"}]}
    void GetRandomUsers(RandomType type, const std::string& uuid, std::int64_t pivot, int gap, int count,
                        Callback callback);

    // --- friend messages (queued) ---
    void SendMessage(const std::string& receiverInDate, const std::string& content, Callback callback);
    // {"rows": [typed: receiver, sender, content, inDate, senderNickname, isRead, receiverNickname,
    //  isReceiverDelete, isSenderDelete]}
    void GetReceivedMessageList(Callback callback);
    void ReadReceivedMessage(const std::string& inDate, Callback callback);
    void DeleteReceivedMessage(const std::string& inDate, Callback callback);

    // --- chat ---
    // {"chatServerStatus": {"chatServer": "y" or "n"}}
    void GetChatStatus(Callback callback);
    void ReportUser(const std::string& nickname, const std::string& reason, const std::string& log,
                    Callback callback);
    bool IsChatConnected();
    bool ResetChat();
    bool SetChatFilter(bool on);
    // {"rows": [{"serverAddress", "alias", "inDate", "serverPort", "joinedUserCount"}]}
    Result GetGroupChannelList(const std::string& groupName);
    // The outcome arrives as the join event.
    Result JoinChannel(const std::string& address, std::uint16_t port, const std::string& groupName,
                       const std::string& channelInDate);
    Result ChatToChannel(const std::string& message);
    // Delivers the chat events that arrived since the last poll, in the order they were filed.
    void PollChat();
    ChatEvents& Chat() { return chatEvents_; }

    // --- realtime notifications ---
    // The outcome arrives as the authorisation event.
    Result ConnectNotification();
    // The channel closes with the disconnected event.
    Result DisconnectNotification();
    // The answer arrives as the is-connected event; anyone but a friend reads as offline.
    Result IsUserConnect(const std::string& inDate);
    // Delivers the notification events that arrived since the last poll, in the order they were filed
    // (called every frame, after the request queue's poll).
    void PollNotification();
    NotificationEvents& Notification() { return notificationEvents_; }

    // --- realtime match (an ErrorInfo with IsError() is a refused call) ---
    ErrorInfo JoinMatchMakingServer();
    ErrorInfo LeaveMatchMakingServer();
    ErrorInfo CreateMatchRoom();
    ErrorInfo InviteUser(const std::string& nickname);
    ErrorInfo KickUser(const std::string& nickname);
    ErrorInfo LeaveMatchRoom();
    ErrorInfo CancelMatchMaking();
    ErrorInfo JoinGameServer(const std::string& address, std::uint16_t port, bool isReconnect);
    ErrorInfo JoinGameRoom(const std::string& roomToken);
    ErrorInfo LeaveGameServer();
    ErrorInfo MatchEnd(const std::vector<std::int64_t>& winners, const std::vector<std::int64_t>& losers);
    ErrorInfo ChatToGameRoom(int mode, const std::string& message);
    void PollMatch();
    // "200" + {"serverPublicHostName", "serverPort", "roomToken"} when a game room waits for the player.
    void IsGameRoomActive(Callback callback);
    MatchEvents& Match() { return matchEvents_; }

protected:
    // Carries one call to the service and answers it.
    virtual Result Send(const Request& request) = 0;
    // The events of one channel waiting for this client (the poll operation's answer "events").
    virtual nlohmann::json TakeEvents(EventChannel channel);
    // Makes a queued call: by default at once, its answer filed on the request queue.
    virtual void Submit(const Request& request, Callback callback);

private:
    Result Call(std::string operation, nlohmann::json args = nlohmann::json::object());
    void Queued(std::string operation, nlohmann::json args, Callback callback);
    ErrorInfo MatchCall(std::string operation, nlohmann::json args = nlohmann::json::object());

    RequestQueue queue_;
    ErrorHandler errors_;
    ChatEvents chatEvents_;
    NotificationEvents notificationEvents_;
    MatchEvents matchEvents_;
};

}  // namespace service
