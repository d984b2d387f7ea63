// Values passed to and from the service client: settings, transaction entries, status texts, and the
// events of the chat, realtime notification and match channels.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace service {

// One call as it travels to the service: the operation (the client method's name) and its arguments.
struct Request {
    std::string operation;
    nlohmann::json args = nlohmann::json::object();
};

struct ClientSettings {
    std::string clientAppId;
    std::string signatureKey;
    std::string functionKey;
    bool allPlatforms = true;
    bool logReport = true;
    int timeoutSeconds = 100;
    bool asyncPoll = true;
};

// One write of a transaction: a new row of a table, or new values for columns of an existing row.
struct TransactionEntry {
    enum class Kind { Insert, Update };
    Kind kind = Kind::Insert;
    std::string table;
    std::string rowInDate;                          // update only
    std::string ownerInDate;                        // update only
    nlohmann::json row = nlohmann::json::object();  // plain or typed values by column

    static TransactionEntry Insert(std::string table, nlohmann::json row);
    static TransactionEntry Update(std::string table, std::string rowInDate, std::string ownerInDate,
                                   nlohmann::json row);
    nlohmann::json ToJson() const;
    static TransactionEntry FromJson(const nlohmann::json& value);  // throws on a malformed entry
};

// Status codes and error codes the callers test.
namespace status {
inline constexpr const char* kOk = "200";
inline constexpr const char* kCreated = "201";
inline constexpr const char* kNoContent = "204";
inline constexpr const char* kBadRequest = "400";
inline constexpr const char* kUnauthorized = "401";
inline constexpr const char* kForbidden = "403";
inline constexpr const char* kNotFound = "404";
inline constexpr const char* kConflict = "409";
inline constexpr const char* kTooManyRequests = "429";
inline constexpr const char* kServerError = "500";
inline constexpr const char* kNotImplemented = "501";
}  // namespace status

namespace error {
inline constexpr const char* kBadUnauthorized = "BadUnauthorizedException";
inline constexpr const char* kBadParameter = "BadParameterException";
inline constexpr const char* kForbidden = "ForbiddenException";
inline constexpr const char* kNotFound = "NotFoundException";
inline constexpr const char* kDuplicated = "DuplicatedParameterException";
inline constexpr const char* kIdentityUnknown = "identity unknown";
inline constexpr const char* kNotInitialized = "NotInitializedException";
inline constexpr const char* kNotImplemented = "NotImplementedException";
inline constexpr const char* kServerError = "ServerErrorException";
inline constexpr const char* kNotScripted = "NotScripted";
inline constexpr const char* kTooManyRequests = "TooManyRequestsException";
inline constexpr const char* kNetworkUnreachable = "NetworkUnreachableException";
}  // namespace error

// Messages the callers look for inside an answer's message.
namespace message {
inline constexpr const char* kBadRefreshToken = "bad refreshToken";
inline constexpr const char* kBadAccessToken = "bad accessToken";
inline constexpr const char* kBadServerStatus = "bad serverStatus";
}  // namespace message

// Error information of a realtime call or event: code 0 is no error.
struct ErrorInfo {
    int code = 0;
    int detail = 0;
    std::string reason;
    bool IsError() const { return code != 0; }
    static ErrorInfo Failure(std::string reason, int code = 1) { return {code, 0, std::move(reason)}; }
};

// Error codes of chat events.
inline constexpr int kChatErrorUnknownChannel = 4;
inline constexpr int kChatErrorClosed = 5;
inline constexpr int kChatErrorTimedOut = 6;
inline constexpr int kChatErrorBanned = 12;

struct ChatMessage {
    std::string nickname;
    std::string message;
};

// Events of the public chat channel, delivered during PollChat.
struct ChatEvents {
    std::function<void(const ErrorInfo&, bool isMine, const std::string& nickname)> onJoin;
    std::function<void(const ErrorInfo&, bool isMine, const std::string& nickname)> onLeave;
    std::function<void(const std::vector<ChatMessage>&)> onRecentLogs;
    std::function<void(const ErrorInfo&, const ChatMessage&)> onMessage;
    std::function<void(const std::string& subject, const std::string& message)> onNotice;
    std::function<void(const std::vector<std::string>& nicknames)> onUserList;
};

// Events of the realtime notification channel, delivered during PollNotification.
struct NotificationEvents {
    std::function<void(bool result, const std::string& reason)> onAuthorize;
    std::function<void(const std::string& reason)> onDisconnect;
    std::function<void(const std::string& inDate, const std::string& nickname)> onFriendConnected;
    std::function<void(const std::string& inDate, const std::string& nickname)> onFriendDisconnected;
    std::function<void()> onReceivedFriendRequest;
    std::function<void()> onAcceptedFriendRequest;
    std::function<void()> onReceivedMessage;
    std::function<void(int statusType)> onServerStatusChanged;
    std::function<void(int repeatType, const std::string& title, const std::string& content,
                       const std::string& author)>
        onNewPostCreated;
    std::function<void(bool isConnect, const std::string& nickname, const std::string& inDate)>
        onIsConnectUser;
};

// A user of the match layer: matchmaking room member or game-room session.
struct MatchUser {
    std::string nickname;
    std::int64_t sessionId = 0;
    bool isSuperGamer = false;
};

struct MatchMakingAnswer {
    int errorCode = 0;  // 0 matched, 9 invalid operation, 10004 invalid room, 10009 cancelled
    std::string reason;
    std::string roomToken;
    std::string serverAddress;
    std::uint16_t serverPort = 0;
};

struct GameRoomInfo {
    std::string roomToken;
    std::vector<MatchUser> users;
};

// Events of the realtime match client, delivered during PollMatch.
struct MatchEvents {
    std::function<void(const ErrorInfo&)> onJoinMatchMakingServer;
    std::function<void(const ErrorInfo&)> onLeaveMatchMakingServer;
    std::function<void(const ErrorInfo&)> onMatchRoomCreated;
    std::function<void(const std::vector<MatchUser>&)> onMatchRoomUserList;
    std::function<void(const MatchUser&)> onMatchRoomUserJoined;
    std::function<void(int errorCode, const std::string& reason)> onMatchRoomInviteAnswer;
    std::function<void(const std::string& fromNickname)> onMatchRoomInvited;
    std::function<void(const ErrorInfo&)> onMatchRoomInviteResponse;
    std::function<void(const MatchUser&)> onMatchRoomUserLeft;
    std::function<void(const ErrorInfo&)> onMatchRoomDestroyed;
    std::function<void(const MatchMakingAnswer&)> onMatchMakingAnswer;
    std::function<void(const ErrorInfo&)> onSessionJoinedGameServer;
    std::function<void(const GameRoomInfo&)> onSessionListInGameRoom;
    std::function<void(const MatchUser&)> onSessionInGameRoom;
    std::function<void()> onGameStart;
    std::function<void(const MatchUser& oldSuperGamer, const MatchUser& newSuperGamer)> onChangeSuperGamer;
    std::function<void(const MatchUser&)> onSessionOffline;
    std::function<void(const ErrorInfo&)> onLeaveGameServer;
    std::function<void(std::int64_t sessionId, const std::string& data)> onRelayMessage;
    std::function<void(const ErrorInfo&)> onMatchResult;
    std::function<void(std::int64_t sessionId, const std::string& message)> onMatchChat;
};

enum class RandomType { User = 1, Guild = 2 };

}  // namespace service
