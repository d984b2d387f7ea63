// Reward merging and crediting: merged reward lists, option and text merging, and the analytics record
// of a credited reward with every before value read before any credit.
#include <gtest/gtest.h>

#include <memory>

#include "data/PlayerTableFixture.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerData.h"
#include "data/player/RewardLog.h"

namespace {

using Data = CostItem::Data;

// Checks how reward lists are merged and how a credit becomes a log record. The merge tests build
// their items field by field with this helper and need no charts or tables. The log tests run on a
// fixture with item, hero and account charts, where ToRewardLog reads the balances, credits the
// reward through the store and returns four text lists: kinds, amounts, and the values before and
// after.
Data Make(ItemCategory category, ItemType type, int id, int amount) {
    Data item;
    item.category = category;
    item.itemType = type;
    item.typeId = id;
    item.amount = amount;
    return item;
}

TEST(RewardSummaryTest, MergesByKindInOrderOfFirstAppearance) {
    const Data gold = Make(ItemCategory::Currency, ItemType::Gold, 1001, 100);
    Data gem = Make(ItemCategory::Currency, ItemType::Gem, 1002, 5);
    // The percentage is set only to show that merging drops it: the gem entry has no partner to
    // merge with, yet it comes out with 0.
    gem.percent = 12.5f;
    const std::vector<Data> input = {gold, gem, Make(ItemCategory::Currency, ItemType::Gold, 1001, 50),
                                     Make(ItemCategory::Currency, ItemType::Gem_Cash, 1002, 7)};
    const auto merged = ExtensionMethods::Summary(input);
    ASSERT_EQ(merged.size(), 3u);
    // The two gold entries, 100 and 50, become one of 150 at the place of the first. The input
    // list keeps its own amounts, as the check on input[0] shows.
    EXPECT_EQ(merged[0].amount, 150);
    EXPECT_EQ(merged[1].amount, 5);
    EXPECT_EQ(merged[1].percent, 0.0f);
    EXPECT_EQ(merged[2].itemType, ItemType::Gem_Cash);  // same id, other balance: kept apart
    EXPECT_EQ(input[0].amount, 100);
    EXPECT_TRUE(ExtensionMethods::Summary(std::vector<Data>{}).empty());
}

TEST(RewardSummaryTest, DaysAndPassTracksAreNotAdded) {
    // An AdsFree amount of 0 means for good, so adding 0 and 30 would turn a lasting grant into 30
    // days. A SeasonPass amount names a track, and 1 + 1 would name a different one. Such entries
    // therefore stay separate even when they are equal.
    const std::vector<Data> input = {Make(ItemCategory::AdsFree, ItemType::None, 0, 0),
                                     Make(ItemCategory::AdsFree, ItemType::None, 0, 30),
                                     Make(ItemCategory::SeasonPass, ItemType::None, 0, 1),
                                     Make(ItemCategory::SeasonPass, ItemType::None, 0, 1)};
    const auto merged = ExtensionMethods::Summary(input);
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].amount, 0);  // for good stays for good
    EXPECT_EQ(merged[3].amount, 1);
}

TEST(RewardSummaryTest, OptionLevelsAddUpOnTheFirstBuffOfEachOption) {
    struct Buff {
        int optionId, level;
    };
    auto a = std::make_shared<Buff>(Buff{4, 1});
    auto b = std::make_shared<Buff>(Buff{9, 2});
    auto c = std::make_shared<Buff>(Buff{4, 3});
    const auto merged = ExtensionMethods::Summary(std::vector<std::shared_ptr<Buff>>{a, b, c});
    ASSERT_EQ(merged.size(), 2u);
    // The result shares its pointers with the input. Option 4 adds up to 1 + 3 = 4 on the caller's
    // own object a, while c keeps its 3, so a caller that still needs the old levels must copy the
    // buffs first.
    EXPECT_EQ(merged[0], a);
    EXPECT_EQ(a->level, 4);
    EXPECT_EQ(c->level, 3);
}

TEST(RewardSummaryTest, TextListsAndParams) {
    // Spaces and tabs around each entry are cut off before comparing, so " a" and "a" count as the
    // same text. The first appearance sets the order.
    EXPECT_EQ(ExtensionMethods::Summary(std::string(" a, b ,a,\tc ")), "a, b, c");
    EXPECT_EQ(ExtensionMethods::AddParam("", "7"), "7");
    EXPECT_EQ(ExtensionMethods::AddParam("1", "7"), "1, 7");
    std::map<std::string, std::vector<int>> data;
    ExtensionMethods::AddData(data, std::string("k"), 1);
    ExtensionMethods::AddData(data, std::string("k"), 2);
    EXPECT_EQ(data["k"], (std::vector<int>{1, 2}));
}

// Gives the log tests real coin, hero and player tables. Boxes are replaced by a plain number: the
// cost handler adds to boxCount and the counter reads it back, so both sides of a box credit can
// be seen without a box table.
class RewardLogTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        // The default count of 500 is the gold that a new coin table starts with, and so the
        // before value in the currency tests.
        Chart("Item", {{{"item_id", "1001"},
                        {"item_category", "Currency"},
                        {"item_type", "Gold"},
                        {"count_def", "500"}},
                       {{"item_id", "1006"}, {"item_category", "Currency"}, {"item_type", "EXP"}}});
        Chart("Hero", {{{"hero_id", "12"}, {"res_name", "Levi"}}});
        Chart("Account", {{{"account_lv", "1"}, {"required_exp", "0"}}});
        CostHandler boxes;
        boxes.charge = [this](const Data& cost, bool) { boxCount += cost.amount; };
        store.SetCostHandler(ItemCategory::Randombox, boxes);
        ExtensionMethods::SetRandomBoxCounter([this] { return boxCount; });
        Table<CoinData>();
        Table<HeroData>();
        Table<PlayerData>();
    }
    void TearDown() override {
        // The counter is set through a static call and its lambda holds this fixture. Left in
        // place, it would point at a destroyed object once the test is over.
        ExtensionMethods::SetRandomBoxCounter({});
        PlayerTableFixture::TearDown();
    }
    // Starts at 1 rather than 0 so that a box count that was really read differs from a blank
    // default.
    int boxCount = 1;
};

TEST_F(RewardLogTest, OneCurrencyItem) {
    const RewardLog log = ExtensionMethods::ToRewardLog({Data(1001, 100)}, false);
    EXPECT_EQ(log.types, "Currency_1001");
    EXPECT_EQ(log.before, "500");
    EXPECT_EQ(log.amount, "100");
    EXPECT_EQ(log.after, "600");
}

TEST_F(RewardLogTest, BeforeValuesAreReadBeforeAnyCredit) {
    const RewardLog log = ExtensionMethods::ToRewardLog({Data(1001, 100), Data(1001, 50)}, false);
    EXPECT_EQ(log.types, "Currency_1001, Currency_1001");
    EXPECT_EQ(log.before, "500, 500");
    EXPECT_EQ(log.amount, "100, 50");
    // The lists are not running totals. Both entries show the 500 from before the first credit and
    // the 650 from after the last: 500 + 100 + 50.
    EXPECT_EQ(log.after, "650, 650");
}

TEST_F(RewardLogTest, HeroesExperienceBoxesAndUntrackedKinds) {
    // The equipment entry has no tracked balance. It appears among the kinds and amounts but adds
    // nothing to before and after, so those lists have three entries against four and cannot be
    // paired by position beyond such an entry.
    const std::vector<Data> reward = {Data(ItemCategory::Hero, 12, 2), Data(1006, 40),
                                      Data(ItemCategory::Randombox, 3, 1),
                                      Make(ItemCategory::BattleEquipment, ItemType::None, 5, 1)};
    const RewardLog log = ExtensionMethods::ToRewardLog(reward, true);
    EXPECT_EQ(log.types, "Hero_12, Currency_1006, Randombox_3, BattleEquipment_5");
    EXPECT_EQ(log.amount, "2, 40, 1, 1");
    EXPECT_EQ(log.before, "0, 0, 1");
    EXPECT_EQ(log.after, "2, 40, 1");  // the box is left to the caller
    // Item 1006 is a currency by category, but its type EXP sends the credit to the player table.
    EXPECT_EQ(store.GetTable<PlayerData>()->exp, 40);

    // With false as the second argument the box is charged through the handler, so the count goes
    // from 1 to 2. With true above it stayed at 1.
    const RewardLog credited = ExtensionMethods::ToRewardLog({Data(ItemCategory::Randombox, 3, 1)}, false);
    EXPECT_EQ(credited.before, "1");
    EXPECT_EQ(credited.after, "2");
}

}  // namespace
