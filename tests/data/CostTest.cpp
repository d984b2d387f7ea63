// The cost value and the cost operations: values from Item rows, texts, and the rules of
// testing, spending and crediting against the player tables' handlers.
#include <gtest/gtest.h>

#include <map>

#include "data/DataFakes.h"
#include "data/DataManager.h"
#include "data/player/CostItem.h"
#include "data/player/PlayerData.h"
#include "engine/Random.h"

namespace {

using Data = CostItem::Data;

// The balances the handlers reach: currencies with the gem pool, hero copies, and every credit.
struct Wallet {
    std::map<ItemType, int> coins;
    // Number of copies, keyed by the cost's typeId.
    std::map<int, int> heroes;
    std::vector<std::pair<Data, bool>> charges;  // (cost, force)

    // Gem and Gem_Cash answer with the same sum, so 100 and 150 read as 250 whichever of the two
    // is asked. The count test comes first because at() throws for a type never credited, and a
    // const method cannot insert a zero.
    int Value(ItemType type) const {
        auto get = [&](ItemType t) { return coins.count(t) ? coins.at(t) : 0; };
        if (type == ItemType::Gem || type == ItemType::Gem_Cash)
            return get(ItemType::Gem) + get(ItemType::Gem_Cash);
        return get(type);
    }
    // Tests the whole amount before touching a balance, so a refusal leaves the coins unchanged.
    bool Use(ItemType type, int value) {
        if (Value(type) < value)
            return false;
        if (type == ItemType::Gem || type == ItemType::Gem_Cash) {
            // Gem is drained before Gem_Cash. With 100 and 150 held and 200 asked, 100 comes from
            // Gem and 100 from Gem_Cash, leaving 0 and 50.
            int fromGem = std::min(coins[ItemType::Gem], value);
            coins[ItemType::Gem] -= fromGem;
            coins[ItemType::Gem_Cash] -= value - fromGem;
        } else {
            coins[type] -= value;
        }
        return true;
    }

    // Gives the store one handler for each category the tests need. The lambdas capture this
    // wallet by address, so it must not be moved or destroyed while the store can still call them.
    void Register(DataManager& store) {
        CostHandler currency;
        currency.has = [this](const Data& c) { return Value(c.itemType) >= c.amount; };
        currency.get = [this](const Data& c) { return Value(c.itemType); };
        currency.use = [this](const Data& c) { return Use(c.itemType, c.amount); };
        currency.charge = [this](const Data& c, bool force) {
            coins[c.itemType] += c.amount;
            charges.push_back({c, force});
        };
        // Overwrites the balance and adds no entry to charges, so a test can tell a set from a
        // credit.
        currency.set = [this](const Data& c) { coins[c.itemType] = c.amount; };
        store.SetCostHandler(ItemCategory::Currency, currency);

        CostHandler hero;
        hero.has = [this](const Data& c) { return heroes[c.typeId] >= c.amount; };
        hero.get = [this](const Data& c) { return heroes[c.typeId]; };
        hero.use = [this](const Data& c) {
            heroes[c.typeId] -= c.amount;
            return true;
        };
        hero.charge = [this](const Data& c, bool force) {
            heroes[c.typeId] += c.amount;
            charges.push_back({c, force});
        };
        store.SetCostHandler(ItemCategory::Hero, hero);

        // These handlers have no has, get, use or set. They record what the store hands over, so a
        // box or an artifact appears in charges without any balance behind it.
        for (ItemCategory kind : {ItemCategory::Randombox, ItemCategory::Artifact, ItemCategory::AdsFree}) {
            CostHandler recordOnly;
            recordOnly.charge = [this](const Data& c, bool force) { charges.push_back({c, force}); };
            store.SetCostHandler(kind, recordOnly);
        }
    }
};

class CostTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.SetFeedback(&feedback);
        store.SetSaveQueue(&saves);
        wallet.Register(store);
        // The smallest Item table that covers the cases: four currencies, one of them with an
        // icon, and row 9100, which stands for hero 12 through its link.
        ASSERT_TRUE(store.LoadChart(
            "Item", ChartText({
                        {{"item_id", "9001"},
                         {"item_category", "Currency"},
                         {"item_type", "Gold"},
                         {"item_icon", "gold"}},
                        {{"item_id", "9002"}, {"item_category", "Currency"}, {"item_type", "Gem"}},
                        {{"item_id", "9003"}, {"item_category", "Currency"}, {"item_type", "Gem_Cash"}},
                        {{"item_id", "9004"}, {"item_category", "Currency"}, {"item_type", "EXP"}},
                        {{"item_id", "9100"}, {"item_category", "Hero"}, {"link_chart_id", "12"}},
                    })));
        // Box 1 has no opening time and box 2 has one, which is what separates opening at once
        // from going to a slot.
        ASSERT_TRUE(
            store.LoadChart("Randombox", ChartText({{{"randombox_id", "1"}, {"unlock_time", "0"}},
                                                    {{"randombox_id", "2"}, {"unlock_time", "3600"}}})));
        // Box 1 has a single possible content, gold between 1 and 1000. The wide range makes
        // separate draws very likely to differ.
        ASSERT_TRUE(store.LoadChart("RandomboxContain", ChartText({{{"randomboxcontain_id", "1"},
                                                                    {"randombox_id", "1"},
                                                                    {"item_category", "Currency"},
                                                                    {"item_ids", "9001"},
                                                                    {"item_counts_min", "1"},
                                                                    {"item_counts_max", "1000"},
                                                                    {"randomboxcontain_rate", "1"}}})));
        // Level 1 asks for 100 experience, so the 50 credited in the test below stay short of a
        // level-up.
        ASSERT_TRUE(store.LoadChart("Account", ChartText({{{"account_lv", "1"},
                                                           {"required_exp", "100"},
                                                           {"reward_item_id", "9002"},
                                                           {"reward_item_count", "0"}},
                                                          {{"account_lv", "2"},
                                                           {"required_exp", "0"},
                                                           {"reward_item_id", "9002"},
                                                           {"reward_item_count", "5"}}})));
        ASSERT_TRUE(store.LoadTable("PlayerData",
                                    R"({"level": {"N": "1"}, "exp": {"N": "0"}, "timezone": {"S": "UTC"}})"));
    }

    DataManager store;
    RecordingFeedback feedback;
    // Holds a reference to the store, so it must stay declared after it: members are built in
    // declaration order.
    RecordingSaveQueue saves{store};
    Wallet wallet;
};

TEST_F(CostTest, ValuesFromItemRowsTakeTheRowsCategory) {
    Data gold(ItemCategory::Currency, 9001, 5);
    EXPECT_EQ(gold.category, ItemCategory::Currency);
    EXPECT_EQ(gold.itemType, ItemType::Gold);
    EXPECT_EQ(gold.typeId, 9001);
    EXPECT_EQ(gold.amount, 5);

    Data linked(ItemCategory::Currency, 9100, 1);  // an Item row that stands for a hero
    // The category passed in was Currency, but the Item row decides: its own category wins, and
    // its link replaces the item id 9100 with hero 12.
    EXPECT_EQ(linked.category, ItemCategory::Hero);
    EXPECT_EQ(linked.typeId, 12);

    // Built from a type alone, the value finds the matching Item row and takes over its id.
    Data byType(ItemType::Gem, 3);
    EXPECT_EQ(byType.typeId, 9002);
    Data byId(9100, 2);
    EXPECT_EQ(byId.category, ItemCategory::Hero);
    Data box(ItemCategory::Randombox, 1, 1);
    // A box id is not an Item id, so it is kept as given and the item type stays None.
    EXPECT_EQ(box.typeId, 1);
    EXPECT_EQ(box.itemType, ItemType::None);
}

TEST_F(CostTest, TextsAndIcons) {
    EXPECT_EQ(Data(ItemCategory::Currency, 9001, 5).GetLog(), "Currency_9001");
    // The exact text is pinned, including the order of the fields and the separators.
    EXPECT_EQ(Data(ItemCategory::Hero, 12, 1).ToString(),
              "category : Hero | itemType : None | typeId : 12 | amount : 1 | duration : 0");
    EXPECT_EQ(Data(ItemCategory::Currency, 9001, 5).GetIconPath(false), "Graphic/Currency/gold");
    // For a season pass the amount selects the picture: 2 gives the dia icon and 1 the gold icon.
    EXPECT_EQ(Data(ItemCategory::SeasonPass, 0, 2).GetIconPath(false), "Graphic/Currency/Icon_pass_dia");
    EXPECT_EQ(Data(ItemCategory::SeasonPass, 0, 1).GetIconPath(false), "Graphic/Currency/icon_pass_gold");
    // A category without a picture answers an empty path.
    EXPECT_EQ(Data(ItemCategory::Cash, 0, 1).GetIconPath(true), "");
}

TEST_F(CostTest, HasGetAndUseSingleCosts) {
    wallet.coins[ItemType::Gold] = 500;
    wallet.heroes[12] = 2;
    EXPECT_TRUE(store.HasCost(Data(ItemCategory::Currency, 9001, 500)));
    EXPECT_FALSE(store.HasCost(Data(ItemCategory::Currency, 9001, 501)));
    EXPECT_EQ(store.GetCost(Data(ItemCategory::Hero, 12, 1)), 2);
    // The box handler has no get function, and the store then answers 0.
    EXPECT_EQ(store.GetCost(Data(ItemCategory::Randombox, 1, 1)), 0);
    // An empty list asks for nothing and therefore counts as covered.
    EXPECT_TRUE(store.HasCost(std::vector<Data>{}));

    // Free is paid without any handler and must not raise a message. Ads cannot be paid from a
    // balance, so it is refused with the lack message.
    EXPECT_TRUE(store.UseCost(Data(ItemCategory::Free, 0, 0)));
    EXPECT_TRUE(feedback.toasts.empty());
    EXPECT_FALSE(store.UseCost(Data(ItemCategory::Ads, 0, 1)));
    EXPECT_EQ(feedback.toasts, std::vector<std::string>{"Common/Notify/Lack/Curreny"});

    EXPECT_TRUE(store.UseCost(Data(ItemCategory::Currency, 9001, 200)));
    EXPECT_EQ(wallet.coins[ItemType::Gold], 300);
}

TEST_F(CostTest, ListIsPaidAllOrNothing) {
    wallet.coins[ItemType::Gold] = 500;
    const std::vector<Data> twice{Data(ItemCategory::Currency, 9001, 300),
                                  Data(ItemCategory::Currency, 9001, 300)};
    EXPECT_TRUE(store.HasCost(twice));  // each alone is covered
    // Spending looks at the demand of the whole list: 300 and 300 make 600 against 500 held. The
    // first entry must not be taken before the second is found to be short.
    EXPECT_FALSE(store.UseCost(twice));
    EXPECT_EQ(wallet.coins[ItemType::Gold], 500);
    // A refused list raises one message, not one for each entry.
    EXPECT_EQ(feedback.toasts.size(), 1u);

    wallet.coins[ItemType::Gem] = 100;
    wallet.coins[ItemType::Gem_Cash] = 150;
    const std::vector<Data> gems{Data(ItemCategory::Currency, 9002, 200),
                                 Data(ItemCategory::Currency, 9003, 100)};
    EXPECT_FALSE(store.UseCost(gems));  // one pool of 250 for a demand of 300
    EXPECT_EQ(wallet.Value(ItemType::Gem), 250);

    const std::vector<Data> mixed{Data(ItemCategory::Currency, 9001, 200),
                                  Data(ItemCategory::Currency, 9002, 200), Data(ItemCategory::Free, 0, 0)};
    // Gold goes from 500 to 300 and the gem pool from 250 to 50. The Free entry adds no demand and
    // does not block the others.
    EXPECT_TRUE(store.UseCost(mixed));
    EXPECT_EQ(wallet.coins[ItemType::Gold], 300);
    EXPECT_EQ(wallet.Value(ItemType::Gem), 50);
}

TEST_F(CostTest, ChargeOfExpRaisesTheAccountThenTheBalance) {
    store.ChargeCost(Data(ItemCategory::Currency, 9004, 50), false);
    // One EXP credit lands in two places: the experience of the player table and the EXP balance
    // kept by the currency handler.
    EXPECT_EQ(store.GetTable<PlayerData>()->exp, 50);
    EXPECT_EQ(wallet.coins[ItemType::EXP], 50);

    store.ChargeCost(Data(ItemCategory::Currency, 9001, 70), true);
    // Entry 0 is the earlier EXP credit, so the forced gold credit is entry 1.
    ASSERT_EQ(wallet.charges.size(), 2u);
    EXPECT_TRUE(wallet.charges[1].second);  // force reaches the currency table
}

TEST_F(CostTest, ForcedBoxWithoutOpeningTimeOpensEveryBoxOnItsOwn) {
    // A fixed seed makes the drawn amounts the same on each run, which the inequality below
    // depends on.
    engine::Random::Seed(7);
    store.ChargeCost(Data(ItemCategory::Randombox, 1, 3), true);
    ASSERT_EQ(feedback.boxShows.size(), 1u);
    EXPECT_EQ(feedback.boxShows[0].number, 1);
    const auto& rewards = feedback.boxShows[0].rewards;
    // Three boxes with one content each give three rewards, gathered into a single showing.
    ASSERT_EQ(rewards.size(), 3u);
    // Equal amounts throughout would suggest one draw reused for the three boxes instead of a draw
    // for each.
    EXPECT_FALSE(rewards[0].amount == rewards[1].amount && rewards[1].amount == rewards[2].amount);
    // The rewards shown must also have been credited, so the gold balance equals their sum.
    EXPECT_EQ(wallet.coins[ItemType::Gold], rewards[0].amount + rewards[1].amount + rewards[2].amount);
    for (const auto& [cost, force] : wallet.charges)
        EXPECT_TRUE(force);
    // The mission is told once with the value 3, not three times with 1.
    EXPECT_EQ(feedback.missions, (std::vector<RecordingFeedback::Mission>{{4, 1, 3}}));
}

TEST_F(CostTest, OtherBoxesGoToTheSlots) {
    // The fake reports an open lobby, the situation in which the page refreshes counted below are
    // expected.
    feedback.lobby = true;
    store.ChargeCost(Data(ItemCategory::Randombox, 1, 1), false);  // not forced
    store.ChargeCost(Data(ItemCategory::Randombox, 2, 1), true);   // forced, but it has an opening time
    EXPECT_TRUE(feedback.boxShows.empty());
    // A box sent to the slots reaches the box handler as a charge and is not opened, so no reward
    // is shown.
    ASSERT_EQ(wallet.charges.size(), 2u);
    EXPECT_EQ(wallet.charges[1].first.typeId, 2);
    EXPECT_EQ(feedback.battlePageRefreshes, 2);
}

TEST_F(CostTest, ArtifactsAreCreatedOneByOne) {
    store.ChargeCost(Data(ItemCategory::Artifact, 55, 2), false);
    // An amount of 2 arrives as two charges of 1, so that each artifact can become a record of its
    // own.
    ASSERT_EQ(wallet.charges.size(), 2u);
    for (const auto& [cost, force] : wallet.charges) {
        EXPECT_EQ(cost.typeId, 55);
        EXPECT_EQ(cost.amount, 1);
    }
    store.ChargeCost(Data(ItemCategory::SeasonPass, 0, 1), false);  // granted by its own feature
    // The count is still 2: the season pass was not handed to any of the wallet's handlers.
    EXPECT_EQ(wallet.charges.size(), 2u);
}

TEST_F(CostTest, CheatSetsACurrencyAndSlotsABox) {
    wallet.coins[ItemType::Gold] = 500;
    // A cheat sets the balance instead of adding to it: 500 becomes 20, not 520.
    store.CheatCost(Data(ItemCategory::Currency, 9001, 20));
    EXPECT_EQ(wallet.coins[ItemType::Gold], 20);
    // Box 1 would open at once under a forced charge. The cheat sends it to the box handler
    // instead, so slots can be tested with it.
    store.CheatCost(Data(ItemCategory::Randombox, 1, 1));
    EXPECT_TRUE(feedback.boxShows.empty());
    EXPECT_EQ(wallet.charges.back().first.category, ItemCategory::Randombox);
}

}  // namespace
