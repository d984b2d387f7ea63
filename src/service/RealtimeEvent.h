// The events of the realtime channels (notification and chat) as they travel from the service to the
// client: one JSON object per event, {"kind": ..., its members}. The service files them; the client
// hands them to the game's handlers during its poll. Tests script them through the same builders.
#pragma once

#include "service/ServiceTypes.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace service {

enum class EventChannel { Notification, Chat };

class RealtimeEvent {
public:
    static const char* ChannelName(EventChannel channel);

    // --- notification channel ---
    static nlohmann::json Authorize(bool result, const std::string& reason);
    static nlohmann::json Disconnect(const std::string& reason);
    static nlohmann::json FriendConnected(const std::string& inDate, const std::string& nickname);
    static nlohmann::json FriendDisconnected(const std::string& inDate, const std::string& nickname);
    static nlohmann::json FriendRequestReceived();
    static nlohmann::json FriendRequestAccepted();
    static nlohmann::json MessageReceived();
    static nlohmann::json ServerStatusChanged(int statusType);
    static nlohmann::json NewPostCreated(int repeatType, const std::string& title, const std::string& content,
                                         const std::string& author);
    static nlohmann::json IsConnectUser(bool isConnect, const std::string& nickname,
                                        const std::string& inDate);

    // --- chat channel ---
    static nlohmann::json Join(const ErrorInfo& error, bool isMine, const std::string& nickname);
    static nlohmann::json Leave(const ErrorInfo& error, bool isMine, const std::string& nickname);
    static nlohmann::json RecentLogs(const std::vector<ChatMessage>& messages);
    static nlohmann::json Message(const ErrorInfo& error, const ChatMessage& message);
    static nlohmann::json Notice(const std::string& subject, const std::string& message);
    static nlohmann::json UserList(const std::vector<std::string>& nicknames);

    // Hands every event of the list to its handler, in list order. An event of an unknown kind, a
    // malformed one and one without a handler are skipped; a handler that throws is logged and the
    // delivery goes on.
    static void Deliver(const nlohmann::json& events, NotificationEvents& handlers);
    static void Deliver(const nlohmann::json& events, ChatEvents& handlers);
};

}  // namespace service
