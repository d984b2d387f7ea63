// Realtime events reach the game's handlers in filing order; a malformed event, an unknown kind or a
// handler that fails never stops the others. The scripted client delivers pushed events the same way.
#include "service/FakeServiceClient.h"
#include "service/RealtimeEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>

using nlohmann::json;
using service::ChatMessage;
using service::ErrorInfo;
using service::RealtimeEvent;

namespace {

// Every handler logs its own prefix and all its arguments, so a misrouted event or swapped
// arguments change the text, and the one shared list also checks the order. Authorize(true, "r")
// becomes "auth 1r" because std::to_string turns true into 1.
TEST(RealtimeEvent, EveryNotificationEventReachesItsHandlerWithItsArguments) {
    std::vector<std::string> heard;
    service::NotificationEvents h;
    h.onAuthorize = [&](bool ok, const std::string& reason) {
        heard.push_back("auth " + std::to_string(ok) + reason);
    };
    h.onDisconnect = [&](const std::string& reason) { heard.push_back("gone " + reason); };
    h.onFriendConnected = [&](const std::string& id, const std::string& n) {
        heard.push_back("on " + id + n);
    };
    h.onFriendDisconnected = [&](const std::string& id, const std::string& n) {
        heard.push_back("off " + id + n);
    };
    h.onReceivedFriendRequest = [&] { heard.push_back("request"); };
    h.onAcceptedFriendRequest = [&] { heard.push_back("accepted"); };
    h.onReceivedMessage = [&] { heard.push_back("message"); };
    h.onServerStatusChanged = [&](int s) { heard.push_back("status " + std::to_string(s)); };
    h.onNewPostCreated = [&](int r, const std::string& t, const std::string& c, const std::string& a) {
        heard.push_back("post " + std::to_string(r) + t + c + a);
    };
    // The name comes before the id here, the reverse of the friend handlers, so
    // IsConnectUser(true, "n", "3") reads "is 1n3" while FriendConnected("1", "x") reads "on 1x".
    h.onIsConnectUser = [&](bool on, const std::string& n, const std::string& id) {
        heard.push_back("is " + std::to_string(on) + n + id);
    };
    // Deliver calls the handlers before it returns; no poll is needed between it and the check.
    RealtimeEvent::Deliver(
        json::array({RealtimeEvent::Authorize(true, "r"), RealtimeEvent::Disconnect("d"),
                     RealtimeEvent::FriendConnected("1", "x"), RealtimeEvent::FriendDisconnected("2", "y"),
                     RealtimeEvent::FriendRequestReceived(), RealtimeEvent::FriendRequestAccepted(),
                     RealtimeEvent::MessageReceived(), RealtimeEvent::ServerStatusChanged(2),
                     RealtimeEvent::NewPostCreated(1, "t", "c", "a"),
                     RealtimeEvent::IsConnectUser(true, "n", "3")}),
        h);
    EXPECT_EQ(heard, (std::vector<std::string>{"auth 1r", "gone d", "on 1x", "off 2y", "request", "accepted",
                                               "message", "status 2", "post 1tca", "is 1n3"}));
}

TEST(RealtimeEvent, ChatEventsCarryTheirErrorsAndLines) {
    std::vector<std::string> heard;
    service::ChatEvents h;
    h.onJoin = [&](const ErrorInfo& e, bool mine, const std::string& n) {
        heard.push_back("join " + std::to_string(e.code) + std::to_string(mine) + n);
    };
    h.onLeave = [&](const ErrorInfo& e, bool mine, const std::string& n) {
        heard.push_back("leave " + std::to_string(e.code) + std::to_string(mine) + n);
    };
    h.onRecentLogs = [&](const std::vector<ChatMessage>& lines) {
        // With fewer than two lines, at(1) throws. Deliver swallows a handler's exception, so the
        // fault would show as a missing "recent" entry and not as a crash. Two lines, the second
        // saying "2", give "recent 22".
        heard.push_back("recent " + std::to_string(lines.size()) + lines.at(1).message);
    };
    h.onMessage = [&](const ErrorInfo& e, const ChatMessage& m) {
        // Code and detail are both logged, with the reason straight after them: {12, 12, "banned"}
        // from "a" saying "hi" gives "msg 12/12bannedahi".
        heard.push_back("msg " + std::to_string(e.code) + "/" + std::to_string(e.detail) + e.reason +
                        m.nickname + m.message);
    };
    h.onNotice = [&](const std::string& s, const std::string& m) { heard.push_back("notice " + s + m); };
    h.onUserList = [&](const std::vector<std::string>& names) { heard.push_back("users " + names.at(1)); };
    // An empty error carries code 0, so Join({}, true, "a") reads "join 01a": code 0, mine 1, name
    // a. Leave with code 4 for someone else reads "leave 40b".
    RealtimeEvent::Deliver(
        json::array({RealtimeEvent::Join({}, true, "a"), RealtimeEvent::Leave({4, 4, "x"}, false, "b"),
                     RealtimeEvent::RecentLogs({{"a", "1"}, {"b", "2"}}),
                     RealtimeEvent::Message({12, 12, "banned"}, {"a", "hi"}), RealtimeEvent::Notice("s", "m"),
                     RealtimeEvent::UserList({"a", "b"})}),
        h);
    EXPECT_EQ(heard, (std::vector<std::string>{"join 01a", "leave 40b", "recent 22", "msg 12/12bannedahi",
                                               "notice sm", "users b"}));
}

// Five events that cannot be handled stand before the friend request, so the counter reaches 1
// only if Deliver gets past every one of them.
TEST(RealtimeEvent, BrokenEventsAndFailingHandlersDoNotStopTheDelivery) {
    int requests = 0;
    service::NotificationEvents h;
    h.onReceivedFriendRequest = [&] { ++requests; };
    // Only the well-formed status event gets this far; the one whose statusType is text fails
    // while its arguments are read. An exception leaving Deliver would end the test.
    h.onServerStatusChanged = [](int) { throw std::runtime_error("handler failed"); };
    RealtimeEvent::Deliver(
        json::array({json{{"kind", "unknown"}}, json("not an event"),
                     json{{"kind", "serverStatusChanged"}, {"statusType", "two"}},
                     RealtimeEvent::ServerStatusChanged(1), json{{"kind", 5}},
                     RealtimeEvent::FriendRequestReceived(), RealtimeEvent::MessageReceived()}),
        h);  // no handler for the message: skipped
    EXPECT_EQ(requests, 1);
    // The event itself is well formed, but Deliver takes only an array, so a bare object is
    // ignored and the count stays at 1.
    RealtimeEvent::Deliver(json{{"kind", "friendRequestReceived"}}, h);  // not a list
    EXPECT_EQ(requests, 1);
}

// Pushing only stores an event. Each channel has its own queue, emptied by its own poll, and
// handlers run inside that poll.
TEST(RealtimeEvent, TheScriptedClientDeliversPushedEventsAtTheNextPollOfTheirChannel) {
    service::FakeServiceClient fake;
    std::vector<std::string> heard;
    fake.Notification().onFriendConnected = [&](const std::string& id, const std::string&) {
        heard.push_back(id);
    };
    fake.Chat().onMessage = [&](const ErrorInfo&, const ChatMessage& m) { heard.push_back(m.message); };
    fake.PushNotificationEvent(RealtimeEvent::FriendConnected("b", "B"));
    fake.PushNotificationEvent(RealtimeEvent::FriendConnected("c", "C"));
    fake.PushChatEvent(RealtimeEvent::Message({}, {"B", "hi"}));
    // The count covers one channel: the chat message pushed last is not in it.
    EXPECT_EQ(fake.WaitingEvents(service::EventChannel::Notification), 2u);
    // Chat is polled first although its event was pushed last, which shows that a poll leaves the
    // other channel's events waiting.
    fake.PollChat();
    EXPECT_EQ(heard, (std::vector<std::string>{"hi"}));
    fake.PollNotification();
    // The second poll finds nothing left; "b" and "c" would appear twice if events were kept after
    // delivery.
    fake.PollNotification();
    EXPECT_EQ(heard, (std::vector<std::string>{"hi", "b", "c"}));
    EXPECT_TRUE(fake.Calls().empty());  // polls are not calls
}

}  // namespace
