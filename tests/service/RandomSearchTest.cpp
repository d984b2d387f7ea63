// Random search: the seeded table list, and random users drawn from the most recently signed-in players
// that could be befriended (a nickname, not the caller, not hidden, not a friend, nothing pending).
#include "SocialFixture.h"

#include "engine/Paths.h"
#include "service/ServiceSeed.h"

#include <set>

using service::RandomType;
using service::Result;

namespace {

// Ask, NewPlayer and BeFriends come from the social fixture; this class adds one helper that
// returns the raw answer, for refusals, and one that reduces a successful draw to ids.
class RandomSearch : public SocialFixture {
protected:
    // The defaults form a request the server accepts, so a test passes just the arguments up to
    // the one it wants to vary.
    Result Draw(Player& p, int count = 10, const std::string& uuid = "users-table",
                RandomType type = RandomType::User, std::int64_t pivot = 9223372036854775807LL,
                int gap = 10) {
        return Ask(p, [&](auto cb) { p.client->GetRandomUsers(type, uuid, pivot, gap, count, cb); });
    }
    // Collecting into a set drops the row order, which is random, and merges repeated players. A
    // row without gamerInDate adds an empty string, so it still shows up as an unexpected member.
    std::set<std::string> Drawn(Player& p, int count = 10) {
        std::set<std::string> inDates;
        Result answer = Draw(p, count);
        EXPECT_TRUE(answer.success) << answer.Describe();
        for (const auto& row : answer.FlatRows())
            inDates.insert(row.value("gamerInDate", ""));
        return inDates;
    }
};

TEST_F(RandomSearch, TheTableListIsTheSeededOne) {
    Player& a = NewPlayer("A", false);
    Result list = Ask(a, [&](auto cb) { a.client->GetRandomTableList(cb); });
    EXPECT_EQ(list.json,
              (nlohmann::json{{"rows", {{{"title", "users"}, {"uuid", "users-table"}, {"randomType", 1}}}}}));
}

// Every player except free1 and free2 fails one condition for A, so each exclusion has its own
// witness.
TEST_F(RandomSearch, OnlyPlayersThatCouldBeBefriendedAreDrawn) {
    Player& a = NewPlayer("A", false);
    Player& free1 = NewPlayer("free1", false);
    Player& free2 = NewPlayer("free2", false);
    Player& friendOfA = NewPlayer("friend", false);
    Player& askedByA = NewPlayer("asked", false);
    Player& askingA = NewPlayer("asking", false);
    Player& hidden = NewPlayer("hidden", false);
    SignedIn("bare", "bare");  // no nickname
    BeFriends(a, friendOfA);
    // A pending request rules a player out whichever side sent it, so one is made in each
    // direction.
    ASSERT_TRUE(Ask(a, [&](auto cb) { a.client->RequestFriend(askedByA.inDate, cb); }).success);
    ASSERT_TRUE(Ask(askingA, [&](auto cb) { askingA.client->RequestFriend(a.inDate, cb); }).success);
    Server()->Operator().SetWithdrawnHidden(hidden.inDate, true);

    // Fewer than ten players exist, so a draw of 10 has room for all of them; a player that should
    // be left out cannot be missed by chance.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Drawn(a), (std::set<std::string>{free1.inDate, free2.inDate}));
    EXPECT_EQ(Drawn(a, 1).size(), 1u);
    // Others see A's friend and the pending players.
    EXPECT_EQ(Drawn(free1).count(friendOfA.inDate), 1u);
    // Being hidden holds for every caller, while friendship and pending requests count only
    // between the two players concerned.
    EXPECT_EQ(Drawn(free1).count(hidden.inDate), 0u);

    // Nor is it found by its nickname.
    EXPECT_EQ(Ask(a, [&](auto cb) { a.client->GetUserInfoByNickname("hidden", cb); }).statusCode, "404");

    Server()->Operator().SetWithdrawnHidden(hidden.inDate, false);  // the withdrawal was cancelled
    EXPECT_EQ(Drawn(a).count(hidden.inDate), 1u);
    EXPECT_TRUE(Ask(a, [&](auto cb) { a.client->GetUserInfoByNickname("hidden", cb); }).success);
}

TEST_F(RandomSearch, AtMostTenAreDrawnFromTheHundredMostRecentlySignedIn) {
    Player& a = NewPlayer("A", false);
    std::vector<std::string> early;
    for (int i = 0; i < 110; ++i) {
        // Each sign-in needs its own time: without the step, p0 to p109 would tie and "most
        // recent" would have no meaning.
        now_ += 1'000;
        Player& p = NewPlayer("p" + std::to_string(i), false);
        if (i < 10)
            early.push_back(p.inDate);
    }
    std::set<std::string> seen;
    // Forty draws of ten make 400 picks. If the 10 early players were eligible among the 110, it
    // is next to impossible that none would appear.
    for (int i = 0; i < 40; ++i) {
        // A count of 50 is cut to 10, not refused, and the set size of 10 also shows that the ten
        // are distinct.
        auto drawn = Drawn(a, 50);
        EXPECT_EQ(drawn.size(), 10u);
        seen.insert(drawn.begin(), drawn.end());
    }
    for (const auto& inDate : early)
        EXPECT_EQ(seen.count(inDate), 0u);  // the 10 earliest are not among the 100 latest
    EXPECT_GT(seen.size(), 10u);            // the draw varies
}

TEST_F(RandomSearch, TheTableIdTypeAndRangesAreChecked) {
    Player& a = NewPlayer("A", false);
    NewPlayer("B", false);
    EXPECT_EQ(Draw(a, 10, "unknown").statusCode, "404");
    // A known uuid is not enough: the type asked for must also match the table's.
    EXPECT_EQ(Draw(a, 10, "users-table", RandomType::Guild).statusCode, "404");
    EXPECT_EQ(Draw(a, 0).statusCode, "400");
    EXPECT_EQ(Draw(a, 10, "users-table", RandomType::User, -1).statusCode, "400");
    EXPECT_EQ(Draw(a, 10, "users-table", RandomType::User, 0, -1).statusCode, "400");
    // Pivot 0 is accepted below, so the refusals here and just above come from the gap alone.
    EXPECT_EQ(Draw(a, 10, "users-table", RandomType::User, 0, 1000).statusCode, "400");
    EXPECT_TRUE(Draw(a, 10, "users-table", RandomType::User, 0, 0).success);  // pivot and gap change nothing
    EXPECT_EQ(Draw(a).FlatRows().size(), 1u);
}

}  // namespace

namespace {

TEST(ShippedSeed, HasAUserSearchTableAndTwoLocalChatChannels) {
    // Loads the game's own content folder instead of the small seeds the fixture writes, so an
    // edit to the shipped files can fail here.
    auto seed = service::ServiceSeed::Load(engine::Paths::ContentDir() / "service");
    ASSERT_EQ(seed.randomTables.size(), 1u);
    EXPECT_EQ(seed.randomTables[0].title, "users");
    EXPECT_EQ(seed.randomTables[0].randomType, 1);
    EXPECT_FALSE(seed.randomTables[0].uuid.empty());
    ASSERT_EQ(seed.chatChannels.size(), 2u);
    for (const auto& channel : seed.chatChannels) {
        EXPECT_EQ(channel.serverAddress, "local");
        EXPECT_EQ(channel.groupName, "");
        EXPECT_NE(channel.serverPort, 0);
    }
    EXPECT_NE(seed.chatChannels[0].inDate, seed.chatChannels[1].inDate);
    EXPECT_TRUE(seed.chatOpen);
}

}  // namespace
