// The friend cache and its lists: the fixed 40 slots, the merge that keeps nickname and online flag,
// the online questions asked only for players who become friends, the nickname search that hands out its
// own record, the 60-second recommendation wait on the stored clock, answers arriving out of order, and
// the requests with their guards and failures.
#include <gtest/gtest.h>

#include "backend/FriendFixture.h"
#include "base/PrefsKey.h"
#include "data/player/FriendsData.h"
#include "engine/Settings.h"

namespace backend_test {
namespace {

class FriendCacheTest : public FriendFixture {};

TEST_F(FriendCacheTest, AFullCacheDropsThe41stPlayerFromCacheAndCallback) {
    // The first list takes 30 of the 40 slots, which leaves ten for the eleven players of the next
    // one.
    const auto first = Fetch(Category::FriendList, ListOf(Players(0, 30)));
    EXPECT_EQ(first, Players(0, 30));
    // 10 of these 11 still fit; the 11th finds no slot.
    const auto received = Fetch(Category::Received, ListOf(Players(30, 11)));
    // The callback gets only the players that found a slot, so its list can be shorter than the
    // service's answer.
    EXPECT_EQ(received, Players(30, 10));
    EXPECT_EQ(friends->GetFriendData("p40"), nullptr);
    // For a player who is not cached the text getters answer an empty string, so callers need no
    // check of their own. "p39", who took the 40th slot, still has a request time.
    EXPECT_EQ(friends->GetFriendRecentAccess("p40"), "");
    EXPECT_EQ(friends->GetFriendRequestTime("p40"), "");
    EXPECT_EQ(friends->GetFriendRequestTime("p39"), "made-p39");
    // Removing the recommendations frees nothing here: no slot is tagged Recommend.
    friends->RemoveRecommendFriend();
    // The cache is still full, so a player who is new to it is left out and the callback receives
    // an empty list.
    EXPECT_EQ(Fetch(Category::Request, ListOf({"p41"})), std::vector<std::string>{});
}

TEST_F(FriendCacheTest, AMergeKeepsNicknameAndOnlineFlagAndTakesTheNewTag) {
    Fetch(Category::FriendList, ListOf({"a", "b"}));
    friends->UpdateFriendConnect("a", true);
    EXPECT_EQ(InDates(friends->GetOnlineFriends()), std::vector<std::string>{"a"});

    // A recommendation names "a" again, with no nickname: the cached entry keeps its own.
    fake->PushAnswer("GetRandomUsers", RandomOf({"a", "c"}));
    // With a table id already set, the draw can query that table directly.
    friends->randomFriendUUID = "users-table";
    std::vector<std::string> drawn;
    friends->GetRandomFriendList([&](const BackendFriendManager::Friends* list) {
        // The list comes as a pointer because a failed query calls back with null.
        ASSERT_NE(list, nullptr);
        drawn = InDates(*list);
    });
    Frames(1);
    EXPECT_EQ(drawn, (std::vector<std::string>{"a", "c"}));
    const auto a = friends->GetFriendData("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->nickname.S, "nick-a");
    EXPECT_TRUE(a->isConnect);
    // A merge replaces the tag, and friendship is read from the tag alone. "a" therefore stops
    // being a friend and leaves the online list, although its isConnect flag is still true.
    EXPECT_EQ(a->category, Category::Recommend);
    EXPECT_FALSE(friends->IsFriend("a"));
    EXPECT_TRUE(friends->GetOnlineFriends().empty());
    EXPECT_EQ(fake->LastArgs("GetRandomUsers")["uuid"], "users-table");
    EXPECT_EQ(fake->LastArgs("GetRandomUsers")["count"], 10);
}

TEST_F(FriendCacheTest, OnlyAnEntryThatBecomesAFriendIsAskedAboutAndOnlyWhileConnected) {
    // Not connected: nothing is asked.
    Fetch(Category::FriendList, ListOf({"a"}));
    // The second fetch merges an entry that exists, which is the case that would ask the question
    // if the channel were up.
    Fetch(Category::FriendList, ListOf({"a"}));
    EXPECT_TRUE(AskedOnline().empty());

    Connected();
    // "b" is cached for the first time (not asked); "a" is merged as a friend (asked).
    Fetch(Category::FriendList, ListOf({"a", "b"}));
    // Both came in the same list, yet only the merged entry is asked about; a player who just got
    // a slot is not.
    EXPECT_EQ(AskedOnline(), std::vector<std::string>{"a"});
    fake->ClearCalls();
    // Merged under another tag: not asked.
    Fetch(Category::Received, ListOf({"b"}));
    EXPECT_TRUE(AskedOnline().empty());
    // The online answer sets the flag.
    fake->PushNotificationEvent(service::RealtimeEvent::IsConnectUser(true, "nick-a", "a"));
    Frames(1);
    EXPECT_TRUE(friends->GetFriendData("a")->isConnect);
}

// The check needs two things, the loaded friends and the open notification channel. Here the
// friends come first, so the check has to wait for the authorisation.
TEST_F(FriendCacheTest, TheOneTimeOnlineCheckRunsOnceTheFriendsAreLoadedAndTheChannelIsUp) {
    fake->SetAnswer("GetFriendList", ListOf({"a", "b"}));
    fake->SetAnswer("GetReceivedRequestList", ListOf({"r"}));
    fake->SetAnswer("GetSentRequestList", ListOf({"s"}));
    friends->GetAllFriends();
    // The three lists are fetched one after another, so the chain is given a frame for each
    // answer.
    Frames(3);
    EXPECT_TRUE(friends->isFriendInit);
    EXPECT_FALSE(friends->isCheckFriendConnected);
    EXPECT_TRUE(friends->HasFriendRequest());
    // Waiting covers both directions: "r" has asked this player, and "s" was asked by this player.
    EXPECT_TRUE(friends->IsWaitingFriend("r"));
    EXPECT_TRUE(friends->IsWaitingFriend("s"));
    // The accepted authorisation runs it, once.
    Connected();
    // Lowering the flag makes the second authorisation look like a new connection. Even then the
    // online questions must not be asked again.
    notices->isConnect = false;
    fake->PushNotificationEvent(service::RealtimeEvent::Authorize(true, ""));
    Frames(1);
    EXPECT_TRUE(friends->isCheckFriendConnected);
    EXPECT_EQ(AskedOnline(), std::vector<std::string>{});  // ran already at the first authorisation
}

TEST_F(FriendCacheTest, AFailedListInTheChainStillFetchesTheNextOne) {
    fake->SetAnswer("GetFriendList", Result::Fail("500", "ServerErrorException", "down"));
    fake->SetAnswer("GetReceivedRequestList", ListOf({"r"}));
    fake->SetAnswer("GetSentRequestList", ListOf({"s"}));
    friends->GetAllFriends();
    Frames(3);
    // Only a successful friend list marks the friends as loaded. The chain itself goes on
    // regardless, which "s" from the third list proves.
    EXPECT_FALSE(friends->isFriendInit);
    EXPECT_TRUE(Toasted("Popup/SystemMsg/Network_Error/Desc"));
    EXPECT_TRUE(friends->IsWaitingFriend("s"));
}

TEST_F(FriendCacheTest, ASearchKeepsACachedFriendTaggedFriendAndHandsOutItsOwnSearchRecord) {
    Fetch(Category::FriendList, ListOf({"a"}));
    fake->PushAnswer(
        "GetUserInfoByNickname",
        Result::Ok({{"row", {{"nickname", "nick-a"}, {"inDate", "a"}, {"lastLogin", "later"}}}}));
    BackendFriendManager::Friend found;
    friends->GetUserInfoByNickname("nick-a", [&](const BackendFriendManager::Friend& data) { found = data; });
    Frames(1);
    ASSERT_NE(found, nullptr);
    // The record handed out is tagged Search while the cached one keeps its friend tag. If both
    // were one object, searching for a friend would end the friendship in the cache.
    EXPECT_EQ(found->category, Category::Search);
    EXPECT_NE(found, friends->GetFriendData("a"));
    EXPECT_TRUE(friends->IsFriend("a"));
    // The cached entry still takes the fresh login time from the search, so only the tag is held
    // back.
    EXPECT_EQ(friends->GetFriendRecentAccess("a"), "later");

    // An unknown player is cached as a search result; a failed search toasts and calls back nothing.
    fake->PushAnswer("GetUserInfoByNickname",
                     Result::Ok({{"row", {{"nickname", "nick-z"}, {"inDate", "z"}, {"lastLogin", "now"}}}}));
    friends->GetUserInfoByNickname("nick-z", [&](const BackendFriendManager::Friend& data) { found = data; });
    Frames(1);
    // For a player who was not cached there is no tag to protect, so the cache and the caller
    // share the same record.
    EXPECT_EQ(friends->GetFriendData("z"), found);
    fake->PushAnswer("GetUserInfoByNickname", Result::Fail("404", "NotFoundException", "none"));
    // Cleared first, or the record of "z" left from the search before would pass for an answer to
    // the failed one.
    found = nullptr;
    friends->GetUserInfoByNickname("nobody", [&](const BackendFriendManager::Friend& data) { found = data; });
    Frames(1);
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(Toasted("Popup/Notice/Decs/Friend_Recommended/Not_Found"));
}

TEST_F(FriendCacheTest, TheRecommendationWaitRunsOnTheStoredClockAlsoWhenTheClockWasMovedBack) {
    struct Case {
        int secondsAfterLast;
        bool available;
    };
    // The last allowed refresh was at 12:00:00 of the game clock.
    const engine::DateTime last = game->dateTime;
    // The first question is allowed and starts the wait by storing the current game time, which is
    // read back on the next line as the base for all cases.
    ASSERT_TRUE(friends->IsRandomRefreshAvailable());
    const int stored = engine::Settings::GetInt(PrefsKey::RANDOM_FRIEND_REFRESH_TIME);
    // A difference of 59 seconds is refused and 60 is allowed. A clock set back an hour gives
    // -3600, which is below 60 too, so moving the clock back does not open the wait.
    for (const Case& c : {Case{0, false}, Case{59, false}, Case{-3600, false}, Case{60, true}}) {
        // Each case starts from the same stored time, so its result does not depend on the cases
        // before it.
        engine::Settings::SetInt(PrefsKey::RANDOM_FRIEND_REFRESH_TIME, stored);
        game->dateTime = last.AddSeconds(c.secondsAfterLast);
        EXPECT_EQ(friends->IsRandomRefreshAvailable(), c.available) << c.secondsAfterLast;
        // A refusal does not restart the wait.
        if (!c.available) {
            EXPECT_EQ(engine::Settings::GetInt(PrefsKey::RANDOM_FRIEND_REFRESH_TIME), stored);
        }
    }
}

TEST_F(FriendCacheTest, ASecondRecommendationWithinTheWaitAnswersTheCachedOnesWithoutAQuery) {
    friends->randomFriendUUID = "users-table";
    // The service offers twelve players, but only the first ten are kept, as the cached list below
    // shows.
    fake->SetAnswer("GetRandomUsers", RandomOf(Players(0, 12)));
    friends->GetRandomFriendList(nullptr);
    Frames(1);
    fake->ClearCalls();
    std::vector<std::string> cached;
    // No frame runs before the check: within the wait the callback is called at once from the
    // cache.
    friends->GetRandomFriendList([&](const BackendFriendManager::Friends* list) { cached = InDates(*list); });
    EXPECT_EQ(cached, Players(0, 10));
    EXPECT_EQ(fake->CallCount("GetRandomUsers"), 0);

    // A failed query calls back with no list.
    bool calledWithNone = false;
    fake->PushAnswer("GetRandomUsers", Result::Fail("500", "ServerErrorException", "down"));
    // This call goes to the service although the wait is still running.
    friends->RefreshRandomFriendList(
        [&](const BackendFriendManager::Friends* list) { calledWithNone = !list; });
    Frames(1);
    EXPECT_TRUE(calledWithNone);
    // The earlier ten recommendations are gone even though the new query failed, so a caller
    // cannot fall back on them after a null list.
    EXPECT_TRUE(friends->GetFriendDatas(Category::Recommend).empty());
}

TEST_F(FriendCacheTest, AnEmptyTableIdIsTakenFromTheFirstUserTableAndKept) {
    // The "guilds" row stands first but is passed over. Of the two rows that carry 1, the earlier
    // one supplies the id, so the order of the answer matters.
    fake->SetAnswer("GetRandomTableList",
                    Result::Ok(SocialRows::List({SocialRows::RandomTable("guilds", "g-1", 2),
                                                 SocialRows::RandomTable("users", "u-1", 1),
                                                 SocialRows::RandomTable("users2", "u-2", 1)})));
    friends->SetRandomUserData();
    Frames(1);
    EXPECT_EQ(friends->randomFriendUUID, "u-1");
    std::string id;
    // The kept id is handed out immediately, without a frame and without a second query for the
    // tables.
    friends->GetRandomSearchTableUUID([&](const std::string& uuid) { id = uuid; });
    EXPECT_EQ(id, "u-1");
    EXPECT_EQ(fake->CallCount("GetRandomTableList"), 1);
}

TEST_F(FriendCacheTest, AnswersMergeInTheOrderTheyArrive) {
    // Held answers wait until the test releases them, which lets it choose the order in which they
    // arrive.
    fake->SetHoldQueued(true);
    fake->SetAnswer("GetFriendList", ListOf({"x"}));
    fake->SetAnswer("GetReceivedRequestList", ListOf({"x"}));
    std::vector<std::string> asFriends;
    std::vector<std::string> asReceived;
    friends->GetFriendList([&](const auto& list) { asFriends = InDates(list); });
    friends->GetFriendReceiveRequestList([&](const auto& list) { asReceived = InDates(list); });
    ASSERT_EQ(fake->HeldCount(), 2u);
    // The received list was asked for last but is released first, so "x" enters the cache as a
    // pending request. The friend list then merges over it and its tag wins: arrival decides, not
    // the order of the questions.
    fake->ReleaseLast();
    fake->ReleaseNext();
    EXPECT_EQ(asReceived, std::vector<std::string>{"x"});
    EXPECT_EQ(asFriends, std::vector<std::string>{"x"});
    EXPECT_TRUE(friends->IsFriend("x"));
}

TEST_F(FriendCacheTest, ARequestIsRefusedWithoutACallForAFriendAPendingPlayerOrAfter30Today) {
    Fetch(Category::FriendList, ListOf({"f"}));
    Fetch(Category::Received, ListOf({"r"}));
    Fetch(Category::Request, ListOf({"s"}));
    fake->ClearCalls();
    // A friend, a player who has asked and a player already asked are each turned away before the
    // service is called.
    for (const char* who : {"f", "r", "s"}) {
        friends->RequestFriend(who, "search");
        EXPECT_EQ(fake->CallCount("RequestFriend"), 0) << who;
    }
    EXPECT_TRUE(Toasted("Popup/Notice/Decs/Friend_Recommended/Not_Request"));

    fake->SetAnswer("RequestFriend", Result::Ok());
    friends->RequestFriend("n", "recommend");
    Frames(1);
    EXPECT_EQ(friends->GetFriendData("n"), nullptr);  // not cached: only the count and the event
    // The request to "n" counted as one, so 29 more reach the daily limit of 30 and the request to
    // "m" is refused. The call count and the event list therefore still show a single request.
    store.GetTable<FriendsData>()->CountRequest(29);
    friends->RequestFriend("m", "recommend");
    EXPECT_EQ(fake->CallCount("RequestFriend"), 1);
    EXPECT_TRUE(Toasted("Friend/Gift/Daily_Max_Count"));
    EXPECT_EQ(EventNames(), std::vector<std::string>{"log_fr_req"});
}

TEST_F(FriendCacheTest, AnswersToRequestsRetagOnSuccessAndKeepTheTagOnFailure) {
    struct Case {
        const char* name;
        const char* operation;
        // Kept as a function so that one loop can run all three operations, each of which must
        // move the entry from the before tag to the after tag.
        std::function<void(BackendFriendManager&, const std::string&)> call;
        Category before;
        Category after;
        const char* event;  // "" for none
    };
    const Case cases[] = {
        {"revoke", "RevokeSentRequest",
         [](BackendFriendManager& m, const std::string& who) { m.RevokeSendRequest(who); }, Category::Request,
         Category::Recommend, ""},
        {"accept", "AcceptFriend",
         [](BackendFriendManager& m, const std::string& who) { m.AcceptFriend(who); }, Category::Received,
         Category::FriendList, "log_fr_rsp"},
        {"reject", "RejectFriend",
         [](BackendFriendManager& m, const std::string& who) { m.RejectFriend(who); }, Category::Received,
         Category::Recommend, "log_fr_rsp"},
    };
    for (const Case& c : cases) {
        // The refused answer runs before the accepted one, each with a player of its own, so no
        // round finds an entry left by another.
        for (bool succeed : {false, true}) {
            // The event file is removed each round, so that EventNames reads only what this round
            // logged.
            std::filesystem::remove(AnalyticsService::EventFile());
            const std::string who = std::string(c.name) + (succeed ? "-ok" : "-refused");
            Fetch(c.before, ListOf({who}));
            fake->PushAnswer(c.operation,
                             succeed ? Result::Ok() : Result::Fail("404", "NotFoundException", "gone"));
            c.call(*friends, who);
            Frames(1);
            // The entry stays in the cache in every case. A revoked or rejected player is not
            // removed but becomes a recommendation, and a refused call leaves the tag as it was.
            EXPECT_EQ(friends->GetFriendData(who)->category, succeed ? c.after : c.before) << who;
            // An event is expected only when the call succeeded and the case names one; "*c.event"
            // is false for the empty name of the revoke case.
            const std::vector<std::string> events =
                succeed && *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{};
            EXPECT_EQ(EventNames(), events) << who;
        }
    }
}

TEST_F(FriendCacheTest, EndingAFriendshipAsksFirstAndARefusalKeepsTheFriendWithoutAnEvent) {
    Fetch(Category::FriendList, ListOf({"a", "b"}));
    fake->PushAnswer("BreakFriend", Result::Fail("500", "ServerErrorException", "down"));
    // BreakFriend only opens the question; the service is called once Yes is clicked.
    friends->BreakFriend("a");
    ASSERT_TRUE(Box().asksYesNo());
    Box().ClickYes();
    Frames(1);
    EXPECT_TRUE(friends->IsFriend("a"));
    EXPECT_TRUE(Toasted("Popup/SystemMsg/Network_Error/Desc"));
    EXPECT_TRUE(EventNames().empty());

    // This answer is queued before the No, which makes no call and so leaves it for the later Yes.
    fake->PushAnswer("BreakFriend", Result::Ok());
    friends->BreakFriend("b");
    Box().ClickNo();
    Frames(1);
    // The one call counted here is the refused one for "a"; clicking No added none.
    EXPECT_EQ(fake->CallCount("BreakFriend"), 1);
    friends->BreakFriend("b");
    Box().ClickYes();
    Frames(1);
    EXPECT_EQ(friends->GetFriendData("b")->category, Category::Recommend);
    // Just the completed break is logged, once, and "b" stays cached as a recommendation.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"log_fr_del"});
}

}  // namespace
}  // namespace backend_test
