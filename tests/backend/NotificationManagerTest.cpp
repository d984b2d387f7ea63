// The realtime notification channel: one Initialize, Connect's guards, a disconnect that waits for its
// event, a refusal retried every 60 seconds, the handlers of every event, and the return to the title
// that leaves the next account with an empty friend view and a channel of its own.
#include <gtest/gtest.h>

#include "backend/BackendLinks.h"
#include "backend/FriendFixture.h"

namespace backend_test {
namespace {

using service::RealtimeEvent;

// Records what the notices ask of the popups and the feature locks.
class RecordingLinks : public BackendLinks {
public:
    void UpdatePopup(Screen screen) override {
        calls.push_back(screen == Screen::Friend    ? "friends"
                        : screen == Screen::Mailbox ? "mailbox"
                                                    : "other");
    }
    void UpdateAlert(ContentsCategory category, ContentsSubCategory subCategory) override {
        const bool mailbox =
            category == ContentsCategory::MailBox && subCategory == ContentsSubCategory::Main;
        calls.push_back(mailbox ? "mail-alert" : "other-alert");
    }
    std::vector<std::string> calls;
};

class NotificationManagerTest : public FriendFixture {
protected:
    void SetUp() override {
        FriendFixture::SetUp();
        BackendLinks::Set(&links);
    }
    void TearDown() override { BackendLinks::Set(nullptr); }
    void Deliver(nlohmann::json event) {
        fake->PushNotificationEvent(std::move(event));
        Frames(1);
    }
    // Runs that many seconds of game time in frames of a fifth of a second.
    void Seconds(int seconds) { world.RunFrames(seconds * 5, 0.2f); }
    RecordingLinks links;
};

TEST_F(NotificationManagerTest, OnlyTheFirstInitializeConnects) {
    notices->Initialize();
    notices->Initialize();
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 1);
}

TEST_F(NotificationManagerTest, ConnectAsksOnlyWhenInitialisedNotConnectedAndTheClientIsReady) {
    notices->Connect();
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 0);  // before Initialize
    fake->SetInitialized(false);
    notices->Initialize();
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 0);  // client not initialised
    fake->SetInitialized(true);
    notices->Connect();
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 1);
    Deliver(RealtimeEvent::Authorize(true, ""));
    notices->Connect();
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 1);  // already connected
}

TEST_F(NotificationManagerTest, DisconnectLeavesTheChannelConnectedUntilItsEvent) {
    notices->Disconnect();
    EXPECT_EQ(fake->CallCount("DisconnectNotification"), 0);
    Connected();
    notices->Disconnect();
    EXPECT_EQ(fake->CallCount("DisconnectNotification"), 1);
    EXPECT_TRUE(notices->isConnect);
    Deliver(RealtimeEvent::Disconnect("closed"));
    EXPECT_FALSE(notices->isConnect);
    notices->CheckConnectUser("a");
    EXPECT_EQ(fake->CallCount("IsUserConnect"), 0);
}

TEST_F(NotificationManagerTest, ARefusedChannelIsAskedAgainEvery60Seconds) {
    notices->Initialize();
    Deliver(RealtimeEvent::Authorize(false, "busy"));
    EXPECT_FALSE(notices->isConnect);
    Seconds(58);
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 1);
    Seconds(3);
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 2);
    // Refused again: one more attempt 60 seconds later; accepted then: none after.
    Deliver(RealtimeEvent::Authorize(false, "busy"));
    Seconds(61);
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 3);
    Deliver(RealtimeEvent::Authorize(true, ""));
    Seconds(120);
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 3);
    EXPECT_TRUE(notices->isConnect);
}

TEST_F(NotificationManagerTest, EachEventHasItsEffect) {
    Connected();
    Fetch(Category::FriendList, ListOf({"a"}));
    struct Case {
        const char* name;
        nlohmann::json event;
        std::vector<std::string> links;
    };
    const Case cases[] = {
        {"friend connected", RealtimeEvent::FriendConnected("a", "nick-a"), {}},
        {"request received", RealtimeEvent::FriendRequestReceived(), {"friends"}},
        {"message received", RealtimeEvent::MessageReceived(), {"friends"}},
        // The handler's own refreshes, then those of the mail list it fetched again.
        {"new post",
         RealtimeEvent::NewPostCreated(0, "t", "c", "x"),
         {"mail-alert", "mailbox", "mailbox", "mail-alert"}},
    };
    for (const Case& c : cases) {
        links.calls.clear();
        fake->ClearCalls();
        Deliver(c.event);
        EXPECT_EQ(links.calls, c.links) << c.name;
    }
    EXPECT_TRUE(friends->GetFriendData("a")->isConnect);
    EXPECT_TRUE(notices->IsFriendRequestReceived);
    EXPECT_TRUE(notices->IsFriendMessageReceived);
    EXPECT_FALSE(notices->IsFriendAccepted);
    EXPECT_EQ(fake->CallCount("GetAdminPostList"), 1);  // the mail list is fetched again

    Deliver(RealtimeEvent::FriendDisconnected("a", "nick-a"));
    EXPECT_FALSE(friends->GetFriendData("a")->isConnect);
    Deliver(RealtimeEvent::IsConnectUser(true, "nick-a", "a"));
    EXPECT_TRUE(friends->GetFriendData("a")->isConnect);

    // An accepted request re-reads the friend list, popup open or not.
    fake->ClearCalls();
    fake->PushAnswer("GetFriendList", ListOf({"a", "b"}));
    Deliver(RealtimeEvent::FriendRequestAccepted());
    Frames(1);
    EXPECT_TRUE(notices->IsFriendAccepted);
    EXPECT_TRUE(friends->IsFriend("b"));

    // A change of server status runs the status check.
    fake->ClearCalls();
    Deliver(RealtimeEvent::ServerStatusChanged(2));
    EXPECT_GT(fake->CallCount("GetServerStatus"), 0);
}

TEST_F(NotificationManagerTest, TheReturnToTheTitleLeavesTheNextAccountNothingOfTheLast) {
    StartUp(1);
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 0);  // calls were cleared after the start-up
    Deliver(RealtimeEvent::Authorize(true, ""));
    fake->SetAnswer("GetFriendList", ListOf({"a"}));
    friends->GetFriendList();
    Frames(1);
    friends->currentFriendMessageCount = 3;
    Deliver(RealtimeEvent::MessageReceived());
    ASSERT_TRUE(friends->IsFriend("a"));

    fake->ClearCalls();
    backend->GoTitle();
    EXPECT_EQ(fake->CallCount("DisconnectNotification"), 1);
    EXPECT_EQ(friends->GetFriendData("a"), nullptr);
    EXPECT_FALSE(friends->isFriendInit);
    EXPECT_FALSE(friends->isCheckFriendConnected);
    EXPECT_EQ(friends->currentFriendMessageCount, 0);
    EXPECT_FALSE(notices->isConnect);
    EXPECT_FALSE(notices->IsFriendMessageReceived);

    // The next start-up connects again and loads the friends anew.
    fake->ClearCalls();
    fake->SetAnswer("GetFriendList", ListOf({"b"}));
    fake->SetAnswer("GetReceivedRequestList", ListOf({}));
    fake->SetAnswer("GetSentRequestList", ListOf({}));
    backend->Initialize();
    ASSERT_TRUE(RunUntil(STATE::COMPLETE));
    Frames(3);
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 1);
    EXPECT_TRUE(friends->isFriendInit);
    EXPECT_TRUE(friends->IsFriend("b"));
    EXPECT_FALSE(friends->IsFriend("a"));
}

}  // namespace
}  // namespace backend_test
