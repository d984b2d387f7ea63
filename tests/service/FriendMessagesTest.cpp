// Friend-point messages: only between friends, only friend points, a guard of 2 per pair and 60 per
// sender in any 24 hours, and an inbox only its receiver reads.
#include "SocialFixture.h"

using nlohmann::json;
using service::Result;

namespace {

// One day in milliseconds, the unit of the test clock.
constexpr std::int64_t kDay = 24LL * 3600 * 1000;

// Each helper passes a callback-style client call through Ask and hands back its Result, so the
// tests read as plain sequences of calls.
class FriendMessages : public SocialFixture {
protected:
    // The default content is the one these tests expect to be accepted; other texts are passed in
    // to see them refused.
    Result Send(Player& from, Player& to, const std::string& content = "FriendPoint") {
        return Ask(from, [&](auto cb) { from.client->SendMessage(to.inDate, content, cb); });
    }
    Result Inbox(Player& p) {
        return Ask(p, [&](auto cb) { p.client->GetReceivedMessageList(cb); });
    }
    std::vector<std::string> Ids(Player& p) {
        std::vector<std::string> ids;
        // FlatRows gives plain values, whereas Rows keeps the type tag, as in {"S": "A"}. The ids
        // keep the order of the inbox.
        for (const auto& row : Inbox(p).FlatRows())
            ids.push_back(row.value("inDate", ""));
        return ids;
    }
    Result Read(Player& p, const std::string& inDate) {
        return Ask(p, [&](auto cb) { p.client->ReadReceivedMessage(inDate, cb); });
    }
    Result Delete(Player& p, const std::string& inDate) {
        return Ask(p, [&](auto cb) { p.client->DeleteReceivedMessage(inDate, cb); });
    }
};

TEST_F(FriendMessages, AGiftReachesTheFriendsInboxWithItsRowAndAnEvent) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    BeFriends(a, b);
    EXPECT_EQ(Send(a, b).statusCode, "204");
    // The comparison is with the whole list, so it also requires that becoming friends left no
    // earlier event behind.
    EXPECT_EQ(Heard(b), (std::vector<std::string>{"message received"}));
    EXPECT_TRUE(Heard(a).empty());
    Result inbox = Inbox(b);
    ASSERT_EQ(inbox.Rows().size(), 1u);
    const json row = inbox.Rows()[0];
    EXPECT_EQ(row["sender"], (json{{"S", a.inDate}}));
    EXPECT_EQ(row["receiver"], (json{{"S", b.inDate}}));
    EXPECT_EQ(row["content"], (json{{"S", "FriendPoint"}}));
    EXPECT_EQ(row["senderNickname"], (json{{"S", "A"}}));
    EXPECT_EQ(row["receiverNickname"], (json{{"S", "B"}}));
    EXPECT_EQ(row["isRead"], (json{{"BOOL", false}}));
    EXPECT_EQ(row["isReceiverDelete"], (json{{"BOOL", false}}));
    EXPECT_EQ(row["isSenderDelete"], (json{{"BOOL", false}}));
    EXPECT_FALSE(row["inDate"]["S"].get<std::string>().empty());
    // The sender's own inbox does not list what it sent.
    EXPECT_TRUE(Inbox(a).Rows().empty());
}

TEST_F(FriendMessages, OnlyFriendPointsAndOnlyToFriends) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    BeFriends(a, b);
    // A and B are friends here, so the 400 comes from the content alone.
    EXPECT_EQ(Send(a, b, "hello").statusCode, "400");
    EXPECT_EQ(Send(a, b, "").statusCode, "400");
    EXPECT_EQ(Send(a, c).statusCode, "403");  // not a friend
    // Sending to oneself gets the same answer as sending to a stranger.
    EXPECT_EQ(Send(a, a).statusCode, "403");
    EXPECT_TRUE(Inbox(b).Rows().empty());
    EXPECT_TRUE(Inbox(c).Rows().empty());
    EXPECT_TRUE(Heard(c).empty());
}

TEST_F(FriendMessages, TheThirdGiftPerPairWithin24HoursIsRefused) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    BeFriends(a, b);
    EXPECT_TRUE(Send(a, b).success);
    // The gifts go out at hours 0 and 12. A third at hour 12 is refused, at hour 24 the first has
    // left the window and one more passes, and then the gifts of hours 12 and 24 fill it again.
    Later(12 * 3600 * 1000LL);
    EXPECT_TRUE(Send(a, b).success);
    // Deleting what arrived does not reopen the guard.
    for (const auto& id : Ids(b))
        EXPECT_TRUE(Delete(b, id).success);
    EXPECT_EQ(Send(a, b).statusCode, "429");
    EXPECT_TRUE(Send(b, a).success);  // the other direction is its own pair
    Later(12 * 3600 * 1000LL);        // the first gift is now 24 hours old
    EXPECT_TRUE(Send(a, b).success);
    EXPECT_EQ(Send(a, b).statusCode, "429");
}

TEST_F(FriendMessages, TheSixtyFirstGiftPerSenderWithin24HoursIsRefused) {
    Player& sender = NewPlayer("S", false);
    std::vector<Player*> friends;
    // Thirty friends with two gifts each make exactly 60, which reaches the sender's limit without
    // breaking the limit of 2 per pair.
    for (int i = 0; i < 30; ++i) {
        friends.push_back(&NewPlayer("F" + std::to_string(i), false));
        BeFriends(sender, *friends.back());
    }
    for (int round = 0; round < 2; ++round) {
        for (Player* f : friends)
            ASSERT_TRUE(Send(sender, *f).success);
        // The rounds are sent at hours 0 and 1, and the clock stands at hour 2 after the loop.
        now_ += 3600 * 1000LL;
    }
    // 60 sent in the last two hours: a new friend gets nothing.
    Player& late = NewPlayer("L", false);
    // Thirty friends fill the list, so one has to go before the newcomer can be accepted.
    ASSERT_TRUE(
        Ask(sender, [&](auto cb) { sender.client->BreakFriend(friends.back()->inDate, cb); }).success);
    BeFriends(sender, late);
    // This pair has no earlier gift, so only the limit per sender can refuse it.
    EXPECT_EQ(Send(sender, late).statusCode, "429");
    // Moves from hour 2 to hour 24. The thirty gifts of the first round drop out of the window and
    // the thirty of the second still count.
    Later(kDay - 2 * 3600 * 1000LL);  // the first round is 24 hours old
    EXPECT_TRUE(Send(sender, late).success);
}

TEST_F(FriendMessages, TheInboxListsTheNewestHundredNotDeleted) {
    Player& receiver = NewPlayer("R", false);
    std::vector<Player*> friends;
    for (int i = 0; i < 30; ++i) {
        friends.push_back(&NewPlayer("F" + std::to_string(i), false));
        BeFriends(*friends.back(), receiver);
    }
    std::vector<std::string> sentOrder;
    // Two days of two gifts from each of 30 friends give 120 messages, more than the inbox lists.
    // The day's pause at the end of each pass frees every pair's limit for the next.
    for (int day = 0; day < 2; ++day) {
        for (int twice = 0; twice < 2; ++twice) {
            for (Player* f : friends) {
                // A second between gifts gives every message its own time, so the order is
                // definite.
                now_ += 1'000;
                ASSERT_TRUE(Send(*f, receiver).success);
            }
        }
        Later(kDay);
    }
    std::vector<std::string> ids = Ids(receiver);
    ASSERT_EQ(ids.size(), 100u);                            // of 120
    // Walking the list backwards must give ascending texts. Timestamps of this fixed width sort as
    // text in the order of time.
    EXPECT_TRUE(std::is_sorted(ids.rbegin(), ids.rend()));  // inDates grow with time: newest first
    std::string newest = ids.front();
    std::string oldestListed = ids.back();
    ASSERT_TRUE(Delete(receiver, newest).success);
    std::vector<std::string> after = Ids(receiver);
    ASSERT_EQ(after.size(), 100u);  // one older message moves up
    EXPECT_EQ(std::count(after.begin(), after.end(), newest), 0);
    // Without the newest, each listed message moves up one place: the former last goes from index
    // 99 to 98, and index 99 takes an older one that was cut off before.
    EXPECT_EQ(after[98], oldestListed);
    EXPECT_LT(after[99], oldestListed);
}

TEST_F(FriendMessages, OnlyTheReceiverReadsOrDeletesAMessage) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    BeFriends(a, b);
    BeFriends(c, b);
    ASSERT_TRUE(Send(a, b).success);
    std::string id = Ids(b).at(0);
    // A sent the message and C is also a friend of B, yet both get the same 404 as for an id that
    // no message has.
    for (Player* other : {&a, &c}) {
        EXPECT_EQ(Read(*other, id).statusCode, "404") << other->name;
        EXPECT_EQ(Delete(*other, id).statusCode, "404") << other->name;
    }
    EXPECT_EQ(Read(b, "2001-01-01T00:00:00.000Z").statusCode, "404");
    // The refused reads must not have marked the message as read.
    EXPECT_EQ(Inbox(b).Rows()[0]["isRead"], (json{{"BOOL", false}}));
    EXPECT_EQ(Read(b, id).statusCode, "204");
    EXPECT_EQ(Inbox(b).Rows()[0]["isRead"], (json{{"BOOL", true}}));
    EXPECT_EQ(Read(b, id).statusCode, "204");  // reading again is harmless
    EXPECT_EQ(Delete(b, id).statusCode, "204");
    // A deleted message is gone for its receiver as well: deleting it twice or reading it
    // afterwards gives 404.
    EXPECT_EQ(Delete(b, id).statusCode, "404");
    EXPECT_EQ(Read(b, id).statusCode, "404");
    EXPECT_TRUE(Inbox(b).Rows().empty());
}

TEST_F(FriendMessages, NobodySendsAsAnotherPlayer) {
    Player& a = NewPlayer("A");
    Player& b = NewPlayer("B");
    Player& c = NewPlayer("C");
    BeFriends(a, b);
    // A forged sender is ignored: the sender is always the session's account, and C is no friend of B.
    Result forged = c.client->Raw(
        {"SendMessage", {{"receiverInDate", b.inDate}, {"content", "FriendPoint"}, {"sender", a.inDate}}});
    EXPECT_EQ(forged.statusCode, "403");
    // The same request handed to the server with an empty second argument, so with no session, is
    // refused with 401 before friendship matters.
    EXPECT_EQ(Server()
                  ->Handle({"SendMessage", {{"receiverInDate", b.inDate}, {"content", "FriendPoint"}}}, "")
                  .statusCode,
              "401");
    // Neither attempt may leave a message or an event behind.
    EXPECT_TRUE(Inbox(b).Rows().empty());
    EXPECT_TRUE(Heard(b).empty());
}

}  // namespace
