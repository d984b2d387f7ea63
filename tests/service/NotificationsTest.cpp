// The realtime notification channel: connecting and leaving tell the friends, events wait in the
// recipient's inbox for its poll (only while it is connected, at most 60 seconds), a player that stops
// polling goes offline after 30 seconds, and the online state of a player is told to friends only.
#include "SocialFixture.h"

using service::Result;
using V = std::vector<std::string>;

namespace {

class Notifications : public SocialFixture {};

// A is a friend of both B and C, who are not friends of each other, so A should hear about B while
// C should not.
TEST_F(Notifications, ConnectingAndDisconnectingTellTheLiveFriendsOnly) {
    Player& a = NewPlayer("A");
    // B starts off the channel, so that its first connection happens inside the test and can be
    // observed.
    Player& b = NewPlayer("B", false);
    Player& c = NewPlayer("C");
    BeFriends(a, b);
    BeFriends(c, a);
    ASSERT_TRUE(b.client->ConnectNotification().success);
    EXPECT_EQ(Heard(b), (V{"authorize true"}));
    EXPECT_EQ(Heard(a), (V{"connected B"}));
    EXPECT_TRUE(Heard(c).empty());                         // not B's friend
    ASSERT_TRUE(b.client->ConnectNotification().success);  // again while connected: no second "connected"
    EXPECT_EQ(Heard(b), (V{"authorize true"}));
    EXPECT_TRUE(Heard(a).empty());

    ASSERT_TRUE(b.client->DisconnectNotification().success);
    EXPECT_EQ(Heard(b), (V{"disconnect disconnected"}));
    EXPECT_EQ(Heard(a), (V{"disconnected B"}));
    // Leaving twice is allowed: the second call succeeds but files no further event.
    ASSERT_TRUE(b.client->DisconnectNotification().success);
    EXPECT_TRUE(Heard(b).empty());

    // A friend who is not connected hears nothing, now or later.
    ASSERT_TRUE(a.client->DisconnectNotification().success);
    // A's own disconnect event is taken out here. Otherwise it would come before "authorize true"
    // in the check below.
    Heard(a);
    EXPECT_EQ(Heard(c), (V{"disconnected A"}));
    ASSERT_TRUE(b.client->ConnectNotification().success);
    // A connects after B. If B's connection had been filed for A while A was away, it would show
    // up in A's next poll.
    ASSERT_TRUE(a.client->ConnectNotification().success);
    EXPECT_EQ(Heard(a), (V{"authorize true"}));
    EXPECT_EQ(Heard(c), (V{"connected A"}));
    EXPECT_EQ(Heard(b), (V{"authorize true", "connected A"}));
}

// Two senders take turns, so a service that grouped events by sender or by kind would give a
// different order.
TEST_F(Notifications, EventsArriveInFilingOrderAndOnlyOnce) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->RequestFriend(a.inDate, cb); }).success);
    ASSERT_TRUE(Ask(a, [&](auto cb) { a.client->AcceptFriend(b.inDate, cb); }).success);
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->SendMessage(a.inDate, "FriendPoint", cb); }).success);
    ASSERT_TRUE(Ask(c, [&](auto cb) { c.client->RequestFriend(a.inDate, cb); }).success);
    EXPECT_EQ(Heard(a), (V{"request received", "message received", "request received"}));
    // A poll removes what it returns, so the second one finds nothing.
    EXPECT_TRUE(Heard(a).empty());
    EXPECT_EQ(Heard(b), (V{"request accepted"}));
}

// The friend request itself succeeds while A is off the channel. Only its event is skipped, and
// connecting later does not bring it back.
TEST_F(Notifications, NothingIsFiledForARecipientOffTheChannel) {
    Player& a = NewPlayer("A", false);
    Player& b = NewPlayer("B");
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->RequestFriend(a.inDate, cb); }).success);
    ASSERT_TRUE(a.client->ConnectNotification().success);
    EXPECT_EQ(Heard(a), (V{"authorize true"}));
}

TEST_F(Notifications, AnEventOlderThanAMinuteIsDropped) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->RequestFriend(a.inDate, cb); }).success);
    // The clock counts milliseconds. Each step stays under the 30 second limit, so A never times
    // out, and reconnecting refreshes A without emptying its inbox. The request's age becomes
    // 29,000 + 29,000 + 2,001 = 60,001 ms, just past the minute, while the two authorize events
    // are 31.001 and 2.001 seconds old and survive.
    now_ += 29'000;
    ASSERT_TRUE(a.client->ConnectNotification().success);  // refreshed without a poll of its inbox
    now_ += 29'000;
    ASSERT_TRUE(a.client->ConnectNotification().success);
    now_ += 2'001;  // the request event is 60.001 s old
    EXPECT_EQ(Heard(a), (V{"authorize true", "authorize true"}));
}

TEST_F(Notifications, APlayerThatStopsPollingGoesOfflineOnceAfterThirtySeconds) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    BeFriends(a, b);
    // B polls at +4 s: too soon to refresh its last-seen time (at most every 5 s), then stops.
    now_ += 4'000;
    Heard(b);
    // 4,000 + 26,000 = 30,000 ms since B was last seen. The limit is exclusive, so B still counts
    // as online at exactly 30 seconds.
    now_ += 26'000;  // 30 s after B was last seen
    EXPECT_TRUE(Heard(a).empty());
    ASSERT_TRUE(a.client->IsUserConnect(b.inDate).success);
    EXPECT_EQ(Heard(a), (V{"online true 'B'"}));
    // One more millisecond makes it 30,001, and B is offline.
    now_ += 1;
    EXPECT_EQ(Heard(a), (V{"disconnected B"}));
    EXPECT_TRUE(Heard(a).empty());  // told once
    ASSERT_TRUE(a.client->IsUserConnect(b.inDate).success);
    EXPECT_EQ(Heard(a), (V{"online false 'B'"}));
    // B learns of its own timeout from its next poll, which does not put it back on the channel.
    // The call below is therefore refused with 400.
    EXPECT_EQ(Heard(b), (V{"disconnect timed out"}));
    EXPECT_EQ(b.client->IsUserConnect(a.inDate).statusCode, "400");  // B is off the channel now
}

TEST_F(Notifications, PollingEveryFiveSecondsKeepsAPlayerOnline) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    BeFriends(a, b);
    // Two minutes is four times the 30 second limit, so if polls did not refresh the last-seen
    // time, B would have dropped out and A would have heard it.
    Pass(120'000, {&a, &b});
    EXPECT_TRUE(Heard(a).empty());
    ASSERT_TRUE(a.client->IsUserConnect(b.inDate).success);
    EXPECT_EQ(Heard(a), (V{"online true 'B'"}));
}

// Neither B nor C calls DisconnectNotification: ending the session or the account has to do it for
// them. A is a friend of both, so it hears each departure.
TEST_F(Notifications, SigningOutOrWithdrawingLeavesTheChannel) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    BeFriends(a, b);
    BeFriends(a, c);
    ASSERT_TRUE(Ask(b, [&](auto cb) { b.client->Logout(cb); }).success);
    EXPECT_EQ(Heard(a), (V{"disconnected B"}));
    ASSERT_TRUE(Ask(c, [&](auto cb) { c.client->WithdrawAccount(0, cb); }).success);
    EXPECT_EQ(Heard(a), (V{"disconnected C"}));
    EXPECT_TRUE(Heard(b).empty());  // signed out: its poll asks nothing
}

TEST_F(Notifications, UnderMaintenanceTheChannelRefusesAndLaterAccepts) {
    Player& a = NewPlayer("A", false);
    Player& b = NewPlayer("B");
    BeFriends(a, b);
    Server()->SetServerStatus(2);
    // B was connected before the maintenance and stays so: it still receives status events, both
    // now and when the status goes back to 0.
    EXPECT_EQ(Heard(b), (V{"server status 2"}));
    // The call succeeds even though the channel refuses. The refusal reaches A as the event
    // "authorize false", so a caller cannot judge by the return value alone.
    ASSERT_TRUE(a.client->ConnectNotification().success);
    EXPECT_EQ(Heard(a), (V{"authorize false"}));
    // A refused connection must not be announced to friends.
    EXPECT_TRUE(Heard(b).empty());
    Server()->SetServerStatus(0);
    ASSERT_TRUE(a.client->ConnectNotification().success);
    EXPECT_EQ(Heard(a), (V{"authorize true"}));
    EXPECT_EQ(Heard(b), (V{"server status 0", "connected A"}));
}

TEST_F(Notifications, OperatorMailAndStatusReachEveryConnectedPlayer) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B", false);
    // The returned string is the new mail's inDate, compared with the listed mail below.
    std::string mail = Server()->Operator().PostAdminMail(
        {{"title", "news"}, {"content", "c"}, {"author", "ops"}, {"items", nlohmann::json::array()}});
    EXPECT_EQ(Heard(a), (V{"new post news"}));
    EXPECT_TRUE(Heard(b).empty());
    // B missed the event because it is off the channel, but the mail itself is stored and B finds
    // it by asking. The server status below works the same way.
    Result list = Ask(b, [&](auto cb) { b.client->GetAdminPostList(10, cb); });
    ASSERT_FALSE(list.json["postList"].empty());
    EXPECT_EQ(list.json["postList"][0]["title"], "news");
    EXPECT_EQ(list.json["postList"][0]["inDate"], mail);

    Server()->SetServerStatus(1);
    EXPECT_EQ(Heard(a), (V{"server status 1"}));
    EXPECT_EQ(Ask(b, [&](auto cb) { b.client->GetServerStatus(cb); }).json["serverStatus"], 1);
}

// The call succeeds for a stranger too, so success reveals nothing. The event gives offline and an
// empty nickname, whatever the true state is.
TEST_F(Notifications, IsUserConnectSaysNothingOfANonFriend) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    BeFriends(a, b);
    ASSERT_TRUE(c.client->IsUserConnect(a.inDate).success);
    EXPECT_EQ(Heard(c), (V{"online false ''"}));  // A is online, but no friend of C
    ASSERT_TRUE(Ask(c, [&](auto cb) { c.client->RequestFriend(a.inDate, cb); }).success);
    ASSERT_TRUE(c.client->IsUserConnect(a.inDate).success);
    EXPECT_EQ(Heard(c), (V{"online false ''"}));  // a pending request is no friendship
    ASSERT_TRUE(a.client->IsUserConnect(b.inDate).success);
    // C's request comes first because it was filed before A asked about B.
    EXPECT_EQ(Heard(a), (V{"request received", "online true 'B'"}));
    EXPECT_TRUE(Heard(b).empty());  // asking about B tells B nothing
}

}  // namespace

namespace {

class MatchCalls : public SocialFixture {};

TEST_F(MatchCalls, AreRefusedForWantOfARealtimeMatchServer) {
    Player& a = NewPlayer("A");
    // All five calls are made while the list is built, before the first check runs. They return
    // their error directly, whereas IsGameRoomActive below reports the same reason through its
    // callback, with status 501.
    for (const service::ErrorInfo& refused :
         {a.client->JoinMatchMakingServer(), a.client->CreateMatchRoom(), a.client->InviteUser("B"),
          a.client->JoinGameServer("local", 1, false), a.client->MatchEnd({1}, {2})}) {
        EXPECT_TRUE(refused.IsError());
        EXPECT_EQ(refused.reason, "the embedded service has no realtime match server");
    }
    Result active = Ask(a, [&](auto cb) { a.client->IsGameRoomActive(cb); });
    EXPECT_EQ(active.statusCode, "501");
    EXPECT_EQ(active.message, "the embedded service has no realtime match server");
}

}  // namespace

namespace {

class SessionPolls : public SocialFixture {};

// The second sign-in to the same account ends the first device's session. The first client should
// report that once, however many polls follow, and work again after a new sign-in.
TEST_F(SessionPolls, ASessionTakenElsewhereIsToldOnceAndItsPollsStopUntilTheNextSignIn) {
    Player& a = NewPlayer("A");
    int told = 0;
    a.client->Errors().SetListener([&](const Result&) { ++told; });
    auto& tablet = Device("tablet");
    ASSERT_TRUE(tablet.CustomLogin("A", "A-pw").success);  // the same account signs in elsewhere
    // Five rounds of two polls could raise the error ten times, yet the listener must be called
    // once.
    for (int frame = 0; frame < 5; ++frame) {
        a.client->PollNotification();
        a.client->PollChat();
    }
    a.client->Errors().Poll();
    EXPECT_EQ(told, 1);
    // A new sign-in gives the client a valid session again, so its polls resume. The count stays
    // at 1 because the new session brings no error.
    ASSERT_TRUE(a.client->CustomLogin("A", "A-pw").success);
    ASSERT_TRUE(a.client->ConnectNotification().success);
    EXPECT_EQ(Heard(a), (V{"authorize true"}));
    a.client->Errors().Poll();
    EXPECT_EQ(told, 1);
}

}  // namespace
