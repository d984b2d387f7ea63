// Realtime events: their wire form and their delivery to the game's handlers.
#include "service/RealtimeEvent.h"

#include "engine/Log.h"

#include <functional>

namespace service {
namespace {

using nlohmann::json;

namespace kind {
// Builds realtime events as JSON objects and turns lists of them back into handler calls. Each
// builder passes its members through Event, which adds the kind; on the way back, DeliverEach
// walks the list and a per-channel function picks the handler by that kind. The names below and
// the member names are shared by both directions, so a builder and its reading branch must change
// together. No state is kept between calls.
constexpr const char* kAuthorize = "authorize";
constexpr const char* kDisconnect = "disconnect";
constexpr const char* kFriendConnected = "friendConnected";
constexpr const char* kFriendDisconnected = "friendDisconnected";
constexpr const char* kFriendRequestReceived = "friendRequestReceived";
constexpr const char* kFriendRequestAccepted = "friendRequestAccepted";
constexpr const char* kMessageReceived = "messageReceived";
constexpr const char* kServerStatusChanged = "serverStatusChanged";
constexpr const char* kNewPostCreated = "newPostCreated";
constexpr const char* kIsConnectUser = "isConnectUser";
// From here on the kinds belong to the chat channel. Each channel's delivery function knows its
// own kinds alone, so a "join" in a notification list is skipped.
constexpr const char* kJoin = "join";
constexpr const char* kLeave = "leave";
constexpr const char* kRecentLogs = "recentLogs";
constexpr const char* kMessage = "message";
constexpr const char* kNotice = "notice";
constexpr const char* kUserList = "userList";
}  // namespace kind

// The kind is written last, so it wins over a member of the same name. Without members the event
// is just {"kind": name}.
json Event(const char* name, json members = json::object()) {
    members["kind"] = name;
    return members;
}

json ErrorJson(const ErrorInfo& error) {
    return {{"code", error.code}, {"detail", error.detail}, {"reason", error.reason}};
}

// The counterpart of ErrorJson. An absent or non-object "error" gives a default ErrorInfo, while a
// member of the wrong type, such as a text "code", throws and makes DeliverEach skip the event.
ErrorInfo ReadError(const json& event) {
    ErrorInfo error;
    auto it = event.find("error");
    if (it == event.end() || !it->is_object())
        return error;
    error.code = it->value("code", 0);
    error.detail = it->value("detail", 0);
    error.reason = it->value("reason", "");
    return error;
}

// Absent members read as "", but a value that is not an object throws.
ChatMessage ReadMessage(const json& value) {
    return {value.value("nickname", ""), value.value("message", "")};
}

json MessageJson(const ChatMessage& message) {
    return {{"nickname", message.nickname}, {"message", message.message}};
}

// Runs one delivery function over a list, keeping each event's failure to itself. The list is
// walked in place, so a handler must not change it during delivery.
template <typename Handlers>
void DeliverEach(const json& events, Handlers& handlers,
                 const std::function<void(const std::string&, const json&, Handlers&)>& one) {
    // Anything but an array, null included, counts as no events.
    if (!events.is_array())
        return;
    for (const auto& event : events) {
        if (!event.is_object())
            continue;
        try {
            // An event without a kind passes "", which matches no branch and is dropped silently;
            // a kind that is not text throws and is logged as malformed.
            one(event.value("kind", ""), event, handlers);
        } catch (const json::exception&) {
            // This catch must come before the next one, because json::exception derives from
            // std::exception. The event's content stays out of the log.
            engine::Log::Warning("RealtimeEvent: a malformed event is skipped");
        } catch (const std::exception& e) {
            engine::Log::Error("RealtimeEvent: a handler failed: {}", e.what());
        }
    }
}

// Each branch tests the kind and the handler together, so an unset handler is never called: its
// event falls through the remaining tests and ends without effect. Arguments are read before the
// handler runs, so a mistyped member stops the call instead of reaching the game half read. Absent
// members take the default given here: {"kind": "friendConnected", "nickname": "Mia"} calls
// onFriendConnected("", "Mia").
void DeliverNotification(const std::string& k, const json& e, NotificationEvents& h) {
    if (k == kind::kAuthorize && h.onAuthorize) {
        h.onAuthorize(e.value("result", false), e.value("reason", ""));
    } else if (k == kind::kDisconnect && h.onDisconnect) {
        h.onDisconnect(e.value("reason", ""));
    } else if (k == kind::kFriendConnected && h.onFriendConnected) {
        h.onFriendConnected(e.value("inDate", ""), e.value("nickname", ""));
    } else if (k == kind::kFriendDisconnected && h.onFriendDisconnected) {
        h.onFriendDisconnected(e.value("inDate", ""), e.value("nickname", ""));
    } else if (k == kind::kFriendRequestReceived && h.onReceivedFriendRequest) {
        h.onReceivedFriendRequest();
    } else if (k == kind::kFriendRequestAccepted && h.onAcceptedFriendRequest) {
        h.onAcceptedFriendRequest();
    } else if (k == kind::kMessageReceived && h.onReceivedMessage) {
        h.onReceivedMessage();
    } else if (k == kind::kServerStatusChanged && h.onServerStatusChanged) {
        h.onServerStatusChanged(e.value("statusType", 0));
    } else if (k == kind::kNewPostCreated && h.onNewPostCreated) {
        h.onNewPostCreated(e.value("repeatType", 0), e.value("title", ""), e.value("content", ""),
                           e.value("author", ""));
    } else if (k == kind::kIsConnectUser && h.onIsConnectUser) {
        // The nickname comes before the inDate here, the reverse of the friend events. Both are
        // text, so swapping them would still compile.
        h.onIsConnectUser(e.value("isConnect", false), e.value("nickname", ""), e.value("inDate", ""));
    }
}

// Works like DeliverNotification, with the error of join, leave and message events rebuilt by
// ReadError.
void DeliverChat(const std::string& k, const json& e, ChatEvents& h) {
    if (k == kind::kJoin && h.onJoin) {
        h.onJoin(ReadError(e), e.value("isMine", false), e.value("nickname", ""));
    } else if (k == kind::kLeave && h.onLeave) {
        h.onLeave(ReadError(e), e.value("isMine", false), e.value("nickname", ""));
    } else if (k == kind::kRecentLogs && h.onRecentLogs) {
        std::vector<ChatMessage> messages;
        // The list is collected in full before the handler is called, so one entry that is not an
        // object discards the whole event. Without "messages" the handler still runs, with an
        // empty list.
        for (const auto& value : e.value("messages", json::array()))
            messages.push_back(ReadMessage(value));
        h.onRecentLogs(messages);
    } else if (k == kind::kMessage && h.onMessage) {
        // Nickname and text lie directly in the event, beside "error", so the event itself is read
        // as the message.
        h.onMessage(ReadError(e), ReadMessage(e));
    } else if (k == kind::kNotice && h.onNotice) {
        h.onNotice(e.value("subject", ""), e.value("message", ""));
    } else if (k == kind::kUserList && h.onUserList) {
        // One name that is not text makes the conversion throw, and the whole list is skipped.
        h.onUserList(e.value("nicknames", std::vector<std::string>{}));
    }
}

}  // namespace

// Every channel other than Chat answers "notification", so a new enumerator needs its own case
// here.
const char* RealtimeEvent::ChannelName(EventChannel channel) {
    return channel == EventChannel::Chat ? "chat" : "notification";
}

json RealtimeEvent::Authorize(bool result, const std::string& reason) {
    return Event(kind::kAuthorize, {{"result", result}, {"reason", reason}});
}

json RealtimeEvent::Disconnect(const std::string& reason) {
    return Event(kind::kDisconnect, {{"reason", reason}});
}

json RealtimeEvent::FriendConnected(const std::string& inDate, const std::string& nickname) {
    return Event(kind::kFriendConnected, {{"inDate", inDate}, {"nickname", nickname}});
}

json RealtimeEvent::FriendDisconnected(const std::string& inDate, const std::string& nickname) {
    return Event(kind::kFriendDisconnected, {{"inDate", inDate}, {"nickname", nickname}});
}

json RealtimeEvent::FriendRequestReceived() {
    return Event(kind::kFriendRequestReceived);
}

json RealtimeEvent::FriendRequestAccepted() {
    return Event(kind::kFriendRequestAccepted);
}

json RealtimeEvent::MessageReceived() {
    return Event(kind::kMessageReceived);
}

json RealtimeEvent::ServerStatusChanged(int statusType) {
    return Event(kind::kServerStatusChanged, {{"statusType", statusType}});
}

json RealtimeEvent::NewPostCreated(int repeatType, const std::string& title, const std::string& content,
                                   const std::string& author) {
    return Event(kind::kNewPostCreated,
                 {{"repeatType", repeatType}, {"title", title}, {"content", content}, {"author", author}});
}

json RealtimeEvent::IsConnectUser(bool isConnect, const std::string& nickname, const std::string& inDate) {
    return Event(kind::kIsConnectUser,
                 {{"isConnect", isConnect}, {"nickname", nickname}, {"inDate", inDate}});
}

json RealtimeEvent::Join(const ErrorInfo& error, bool isMine, const std::string& nickname) {
    return Event(kind::kJoin, {{"error", ErrorJson(error)}, {"isMine", isMine}, {"nickname", nickname}});
}

json RealtimeEvent::Leave(const ErrorInfo& error, bool isMine, const std::string& nickname) {
    return Event(kind::kLeave, {{"error", ErrorJson(error)}, {"isMine", isMine}, {"nickname", nickname}});
}

// The list starts as an explicit array, so no messages travel as [] and not as null.
json RealtimeEvent::RecentLogs(const std::vector<ChatMessage>& messages) {
    json list = json::array();
    for (const auto& message : messages)
        list.push_back(MessageJson(message));
    return Event(kind::kRecentLogs, {{"messages", list}});
}

// Gives a flat event, such as {"kind": "message", "nickname": "Mia", "message": "hi", "error":
// {...}}. The text "message" is the kind's value as well as a member's name.
json RealtimeEvent::Message(const ErrorInfo& error, const ChatMessage& message) {
    json event = MessageJson(message);
    event["error"] = ErrorJson(error);
    return Event(kind::kMessage, std::move(event));
}

json RealtimeEvent::Notice(const std::string& subject, const std::string& message) {
    return Event(kind::kNotice, {{"subject", subject}, {"message", message}});
}

json RealtimeEvent::UserList(const std::vector<std::string>& nicknames) {
    return Event(kind::kUserList, {{"nicknames", nicknames}});
}

// The handler type is spelled out because it cannot be deduced from a plain function passed where
// a std::function is expected.
void RealtimeEvent::Deliver(const json& events, NotificationEvents& handlers) {
    DeliverEach<NotificationEvents>(events, handlers, DeliverNotification);
}

void RealtimeEvent::Deliver(const json& events, ChatEvents& handlers) {
    DeliverEach<ChatEvents>(events, handlers, DeliverChat);
}

}  // namespace service
