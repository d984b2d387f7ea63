// The account table: its starting row, the time zone filled at load, its columns, and the account
// level-up with its rewards, reports, popup and saves.
#include <gtest/gtest.h>

#include "data/DataFakes.h"
#include "data/DataManager.h"
#include "data/player/PlayerData.h"

namespace {

using Data = CostItem::Data;

// Records what a level-up sends out: credited currency, mission reports, popups and saves. It has
// a setup of its own and does not use the shared player-table fixture.
class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.SetFeedback(&feedback);
        store.SetSaveQueue(&saves);
        // 32400 seconds is nine hours, the Time of the Asia/Seoul row below; the device's time
        // zone is found by that match.
        store.SetUtcOffsetSource([] { return 32400; });
        CostHandler currency;
        // Currency rewards end up in this list instead of a currency table, so a test can compare
        // exactly what was paid.
        currency.charge = [this](const Data& c, bool) { credited.push_back(c); };
        store.SetCostHandler(ItemCategory::Currency, currency);
        // The account rewards name these item ids, and the category found here decides which
        // handler gets the reward.
        ASSERT_TRUE(store.LoadChart(
            "Item", ChartText({
                        {{"item_id", "1"}, {"item_category", "Currency"}, {"item_type", "Gem"}},
                        {{"item_id", "2"}, {"item_category", "Currency"}, {"item_type", "Gold"}},
                    })));
        ASSERT_TRUE(store.LoadChart(
            "TimeZoneTable", ChartText({{{"idx", "1"}, {"TimeZoneId", "UTC"}, {"Time", "0"}},
                                        {{"idx", "2"}, {"TimeZoneId", "Asia/Seoul"}, {"Time", "32400"}}})));
        ASSERT_TRUE(store.LoadChart("Hero", ChartText({{{"hero_id", "3"}, {"res_name", "Aria"}},
                                                       {{"hero_id", "4"}, {"res_name", "Levi"}}})));
        // required_exp is what it takes to leave the row's level, while the rewards are paid for
        // reaching it, so the 5 of level 1 are not paid by a level-up. Ids and counts pair up by
        // position: level 2 gives 10 of item 1 and 100 of item 2. A requirement of 0 marks the
        // last level.
        ASSERT_TRUE(store.LoadChart("Account", ChartText({
                                                   {{"account_lv", "1"},
                                                    {"required_exp", "100"},
                                                    {"reward_item_id", "1"},
                                                    {"reward_item_count", "5"}},
                                                   {{"account_lv", "2"},
                                                    {"required_exp", "200"},
                                                    {"reward_item_id", "1,2"},
                                                    {"reward_item_count", "10,100"}},
                                                   {{"account_lv", "3"},
                                                    {"required_exp", "300"},
                                                    {"reward_item_id", "1"},
                                                    {"reward_item_count", "20"}},
                                                   {{"account_lv", "4"},
                                                    {"required_exp", "0"},
                                                    {"reward_item_id", "1"},
                                                    {"reward_item_count", "40"}},
                                               })));
    }

    // Loads a player at the given level and experience. The time zone is filled in so that loading
    // has no reason to save, and the pending list is emptied so that later checks see only what
    // the test itself caused.
    PlayerData& Stored(int level, int exp) {
        // Each value is wrapped in its type letter, and numbers are stored as quoted text under N.
        std::string row = R"({"level": {"N": ")" + std::to_string(level) + R"("}, "exp": {"N": ")" +
                          std::to_string(exp) + R"("}, "timezone": {"S": "UTC"}})";
        EXPECT_TRUE(store.LoadTable("PlayerData", row));
        saves.pending.clear();
        return *store.GetTable<PlayerData>();
    }

    // The save queue takes a reference to the store, so the store has to be declared before it.
    DataManager store;
    RecordingFeedback feedback;
    RecordingSaveQueue saves{store};
    std::vector<Data> credited;
};

TEST_F(PlayerDataTest, NewPlayerStartsFromTheDefaults) {
    ASSERT_TRUE(store.LoadTable("PlayerData", ""));
    PlayerData* player = store.GetTable<PlayerData>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->nickName, "User1a2b3c");
    EXPECT_EQ(player->server, 3);
    EXPECT_EQ(player->timezone, "Asia/Seoul");
    EXPECT_EQ(player->level, 1);
    EXPECT_EQ(player->exp, 0);
    EXPECT_EQ(player->mainHeroName, "Aria");
    EXPECT_EQ(player->mainHeroSkinIdx, 0);
}

TEST_F(PlayerDataTest, StoredRowWithoutTimeZoneGetsTheDevicesAndIsSavedOnce) {
    // An empty time zone counts as missing: it is filled from the device, and the changed row is
    // queued for saving.
    ASSERT_TRUE(store.LoadTable("PlayerData", R"({"level": {"N": "2"}, "timezone": {"S": ""}})"));
    PlayerData* player = store.GetTable<PlayerData>();
    EXPECT_EQ(player->timezone, "Asia/Seoul");
    EXPECT_EQ(player->level, 2);
    EXPECT_EQ(saves.saveCalls, 1);
    EXPECT_EQ(saves.pending, std::vector<std::string>{"PlayerData"});

    saves.saveCalls = 0;
    // A row that already has a time zone keeps it, even though the device's differs, and loading
    // it saves nothing.
    ASSERT_TRUE(store.LoadTable("PlayerData", R"({"timezone": {"S": "UTC"}})"));
    EXPECT_EQ(saves.saveCalls, 0);
}

TEST_F(PlayerDataTest, UnreadableRowFailsTheLoad) {
    TableError error;
    // The level column expects a number under N, so text under S fails. The error names the
    // column, and no table with partly read values is left behind.
    EXPECT_FALSE(store.LoadTable("PlayerData", R"({"level": {"S": "two"}})", 0, &error));
    EXPECT_EQ(error.column, "level");
    EXPECT_EQ(store.GetTable<PlayerData>(), nullptr);
}

TEST_F(PlayerDataTest, RowHasSevenColumnsAndAnEmptyPortraitBecomesLevi) {
    PlayerData& player = Stored(1, 0);
    // GetParam does more than read: it puts the fallback name into the player as well as into the
    // row, as the last check shows.
    player.mainHeroName.clear();
    UserParam row = player.GetParam();
    std::vector<std::string> columns;
    for (auto it = row.begin(); it != row.end(); ++it)
        columns.push_back(it.key());
    EXPECT_EQ(columns, (std::vector<std::string>{"server", "timezone", "nickName", "level", "exp",
                                                 "mainHeroName", "mainHeroSkinIdx"}));
    EXPECT_EQ(row["mainHeroName"], UserParam({{"S", "Levi"}}));
    EXPECT_EQ(row["level"], UserParam({{"N", "1"}}));
    EXPECT_EQ(player.mainHeroName, "Levi");
}

TEST_F(PlayerDataTest, ChargePassingTwoLevelsPaysOneMergedListInTheLobby) {
    feedback.lobby = true;
    PlayerData& player = Stored(1, 0);
    // 350 less the 100 of level 1 leaves 250, and less the 200 of level 2 leaves 50. Level 3 needs
    // 300, so the climb stops there.
    player.ChargeExp(350);
    EXPECT_EQ(player.level, 3);
    EXPECT_EQ(player.exp, 50);
    // One report per level passed, although there is only one popup.
    EXPECT_EQ(feedback.missions, (std::vector<RecordingFeedback::Mission>{{10, 0, 1}, {10, 0, 1}}));
    // Item 1 adds up over both levels, 10 + 20 = 30; item 2 comes from level 2 alone.
    const std::vector<Data> expected{Data(ItemCategory::Currency, 1, 30),
                                     Data(ItemCategory::Currency, 2, 100)};
    EXPECT_EQ(credited, expected);
    ASSERT_EQ(feedback.levelups.size(), 1u);
    // The popup shows the level reached at the end, not the ones in between.
    EXPECT_EQ(feedback.levelups[0].number, 3);
    EXPECT_EQ(feedback.levelups[0].rewards, expected);
    EXPECT_TRUE(feedback.waitRewards.empty());
    EXPECT_EQ(feedback.contentUpdates, 1);
    EXPECT_EQ(feedback.playerUpdates, 1);
    EXPECT_EQ(saves.pending, std::vector<std::string>{"PlayerData"});
}

TEST_F(PlayerDataTest, LevelUpInBattleKeepsTheRewardsForTheLobby) {
    PlayerData& player = Stored(1, 90);
    // 90 + 10 meets the requirement of 100 exactly, which is enough and leaves 0. The lobby flag
    // is not set in this test.
    player.ChargeExp(10);
    EXPECT_EQ(player.level, 2);
    EXPECT_EQ(player.exp, 0);
    EXPECT_TRUE(feedback.levelups.empty());
    // Only the showing of the rewards waits for the lobby. They are credited at once, so whoever
    // shows them later must not pay them again.
    EXPECT_EQ(feedback.waitRewards,
              (std::vector<Data>{Data(ItemCategory::Currency, 1, 10), Data(ItemCategory::Currency, 2, 100)}));
    EXPECT_EQ(credited.size(), 2u);
    EXPECT_EQ(feedback.playerUpdates, 0);
}

// Days without advertisements and season-pass tracks are not counts: two level-ups that each give them
// credit and show them as they are, never added into one item.
TEST_F(PlayerDataTest, DaysWithoutAdsAndPassTracksOfTwoLevelsStayApart) {
    // The items and levels of the setup are replaced, because this test needs rewards of other
    // categories than Currency.
    store.DeleteChart("Item");
    ASSERT_TRUE(store.LoadChart(
        "Item", ChartText({
                    {{"item_id", "1"}, {"item_category", "Currency"}, {"item_type", "Gem"}},
                    {{"item_id", "3"}, {"item_category", "AdsFree"}, {"link_chart_id", "0"}},
                    {{"item_id", "4"}, {"item_category", "SeasonPass"}, {"link_chart_id", "0"}},
                })));
    store.DeleteChart("Account");
    // Every level gives the same three rewards, so whatever can be merged would show up as a
    // doubled amount.
    auto level = [](const char* lv, const char* need) {
        return std::vector<std::pair<std::string, std::string>>{{"account_lv", lv},
                                                                {"required_exp", need},
                                                                {"reward_item_id", "1,3,4"},
                                                                {"reward_item_count", "5,7,1"}};
    };
    ASSERT_TRUE(
        store.LoadChart("Account", ChartText({level("1", "100"), level("2", "100"), level("3", "0")})));
    feedback.lobby = true;
    PlayerData& player = Stored(1, 0);
    // 200 pays for two levels at 100 each and ends at level 3, whose requirement of 0 stops the
    // climb.
    player.ChargeExp(200);
    ASSERT_EQ(player.level, 3);
    ASSERT_EQ(feedback.levelups.size(), 1u);
    // Currency is a plain count, so 5 + 5 becomes one entry of 10.
    const Data gems(ItemCategory::Currency, 1, 10);
    const Data week(ItemCategory::AdsFree, 0, 7);
    const Data goldTrack(ItemCategory::SeasonPass, 0, 1);
    // The merged gems keep their first place, and the others follow level by level. Two entries of
    // 7 days must not turn into one of 14, nor two pass tracks into a count of 2.
    EXPECT_EQ(feedback.levelups[0].rewards, (std::vector<Data>{gems, week, goldTrack, week, goldTrack}));
}

TEST_F(PlayerDataTest, LastLevelOnlyGathersExperience) {
    feedback.lobby = true;
    PlayerData& player = Stored(4, 10);
    // Level 4 requires 0, which means there is no next level. Read as a plain threshold it would
    // always be met, so it has to be handled on its own. The experience still adds up to 5010 and
    // is saved.
    player.ChargeExp(5000);
    EXPECT_EQ(player.level, 4);
    EXPECT_EQ(player.exp, 5010);
    EXPECT_TRUE(feedback.missions.empty());
    EXPECT_TRUE(feedback.levelups.empty());
    EXPECT_TRUE(credited.empty());
    EXPECT_EQ(saves.pending, std::vector<std::string>{"PlayerData"});
}

TEST_F(PlayerDataTest, BelowTheRequirementNothingHappens) {
    PlayerData& player = Stored(2, 0);
    EXPECT_FALSE(player.GetLevelupReward().has_value());
    // One point short of the 200 that level 2 needs; the next step meets it exactly.
    player.exp = 199;
    EXPECT_FALSE(player.GetLevelupReward().has_value());
    player.exp = 200;
    auto rewards = player.GetLevelupReward();
    ASSERT_TRUE(rewards.has_value());
    // The reward comes from the row of level 3, the level being reached, not from the row of level
    // 2 that sets the requirement.
    EXPECT_EQ(*rewards, std::vector<Data>{Data(ItemCategory::Currency, 1, 20)});
}

TEST_F(PlayerDataTest, NicknameChangeSaves) {
    PlayerData& player = Stored(1, 0);
    // The new name is queued for saving by the call itself, so the caller needs no save of its
    // own.
    player.UpdateNickname("Kes");
    EXPECT_EQ(player.nickName, "Kes");
    EXPECT_EQ(saves.pending, std::vector<std::string>{"PlayerData"});
}

}  // namespace
