// The economy and content tables: box contents, shop prices and the season's remaining time, reward
// triplets, description formats and the keyed look-ups.
#include <gtest/gtest.h>

#include <map>

#include "data/ChartFixture.h"
#include "data/tables/Account.h"
#include "data/tables/Artifact.h"
#include "data/tables/Buff.h"
#include "data/tables/Const.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/Hero.h"
#include "data/tables/Item.h"
#include "data/tables/Mission.h"
#include "data/tables/RandomboxContain.h"
#include "data/tables/Shop.h"
#include "data/tables/StringArray.h"

namespace {

// Loads small charts as rows of column texts, then checks what the table methods build from them:
// rewards, prices, sale windows, texts and look-ups. Every fixture test starts from the Item and
// Hero rows of SetUp and loads its own table on top, so changing a shared row shifts the
// expectations of the box, shop, mission and look-up tests. The specifier test needs no chart and
// calls the formatter directly.
class EconomyTablesTest : public ChartFixture {
protected:
    void SetUp() override {
        ChartFixture::SetUp();
        Load("Item", {{{"item_id", "9"}, {"item_category", "Currency"}, {"item_type", "Gold"}},
                      {{"item_id", "6"}, {"item_category", "Currency"}, {"item_type", "Gem"}}});
        // Offered heroes are spelled "true", "TRUE" and "1" on purpose, since all three must read
        // as true. Tier 2 holds heroes 2, 3 and 4, with 3 not offered, so the box test can tell
        // offered from hidden heroes within one tier.
        Load("Hero", {{{"hero_id", "1"}, {"tier", "1"}, {"showing_use", "true"}},
                      {{"hero_id", "2"}, {"tier", "2"}, {"showing_use", "TRUE"}},
                      {{"hero_id", "3"}, {"tier", "2"}, {"showing_use", "false"}},
                      {{"hero_id", "4"}, {"tier", "2"}, {"showing_use", "1"}},
                      {{"hero_id", "5"}, {"tier", "3"}, {"showing_use", "1"}},
                      {{"hero_id", "6"}, {"tier", "4"}, {"showing_use", "1"}}});
    }
};

TEST_F(EconomyTablesTest, BoxCountsAreDrawnInTheHalfOpenRange) {
    // The comma lists are read by position: the third entry is item 9 with a minimum of 10 and a
    // maximum of 13, so it may give 10, 11 or 12.
    Load("RandomboxContain", {{{"randomboxcontain_id", "1"},
                               {"item_category", "Currency,Currency,Currency"},
                               {"item_ids", "9,6,9"},
                               {"item_counts_min", "5,5,10"},
                               {"item_counts_max", "6,5,13"}}});
    const auto& content = Chart<RandomboxContain>().rows.front();
    std::map<int, int> third;
    // The counts are random, so the box is opened often enough for each value to turn up. If the
    // three are equally likely, missing one in 300 draws has a chance of about 3 * (2/3)^300,
    // which is practically zero.
    for (int i = 0; i < 300; ++i) {
        const auto rewards = content.GetRewardDatas();
        ASSERT_EQ(rewards.size(), 3u);
        EXPECT_EQ(rewards[0].amount, 5) << "[5, 6) holds only 5";
        EXPECT_EQ(rewards[1].amount, 5) << "equal bounds give the bound";
        EXPECT_EQ(rewards[0].itemType, ItemType::Gold);
        EXPECT_EQ(rewards[1].itemType, ItemType::Gem);
        ++third[rewards[2].amount];
    }
    // The size alone would also pass for 11, 12 and 13, so the next check on 13 is needed with it.
    EXPECT_EQ(third.size(), 3u) << "10, 11 and 12 each come up";
    EXPECT_EQ(third.count(13), 0u) << "the upper bound is excluded";
}

TEST_F(EconomyTablesTest, BoxHeroesComeAfterTheItemsFromTheWeightedTier) {
    // The rates are listed by tier from tier 1, so "0,100,0,0" puts the whole weight on tier 2.
    // One currency entry plus a hero_count of 2 makes the three rewards checked below.
    Load("RandomboxContain", {{{"randomboxcontain_id", "1"},
                               {"item_category", "Currency"},
                               {"item_ids", "9"},
                               {"item_counts_min", "1"},
                               {"item_counts_max", "1"},
                               {"hero_count", "2"},
                               {"hero_rates", "0,100,0,0"}}});
    const auto& content = Chart<RandomboxContain>().rows.front();
    std::map<int, int> heroes;
    for (int i = 0; i < 200; ++i) {
        const auto rewards = content.GetRewardDatas();
        ASSERT_EQ(rewards.size(), 3u);
        EXPECT_EQ(rewards[0].category, ItemCategory::Currency);
        // Index 0 is the currency reward; heroes start at index 1, one entry of amount 1 for each
        // hero.
        for (size_t h = 1; h < 3; ++h) {
            EXPECT_EQ(rewards[h].category, ItemCategory::Hero);
            EXPECT_EQ(rewards[h].amount, 1);
            ++heroes[rewards[h].typeId];
        }
    }
    // The size must be checked before the lines below, because operator[] on the map inserts a
    // zero entry for a missing key and would raise it. Hero 3 is looked up with count(), which
    // inserts nothing.
    EXPECT_EQ(heroes.size(), 2u) << "only the offered heroes of tier 2";
    EXPECT_GT(heroes[2], 0);
    EXPECT_GT(heroes[4], 0);
    EXPECT_EQ(heroes.count(3), 0u) << "a hero that is not offered is never drawn";
}

TEST_F(EconomyTablesTest, BoxTierWithoutOfferedHeroesGivesNoHero) {
    // All the weight lies on the fifth position, and no hero of SetUp has tier 5. The row has no
    // item columns either, so the reward list must come out empty rather than hold a placeholder
    // hero.
    Load("RandomboxContain",
         {{{"randomboxcontain_id", "1"}, {"hero_count", "1"}, {"hero_rates", "0,0,0,0,100"}}});
    EXPECT_TRUE(Chart<RandomboxContain>().rows.front().GetRewardDatas().empty());
}

TEST_F(EconomyTablesTest, DailyHeroOffersArePricedByTheHerosTier) {
    struct Case {
        const char* sub;
        const char* product;
        const char* heroId;
        int amount;
    };
    // Each amount starts from the cost of 40 set below, for example 40 * 5 = 200 for hero 5 of
    // tier 3. The last two cases each break one condition, the product category or the shop
    // section, and keep the plain 40.
    const Case cases[] = {
        {"AccountDaily", "Hero", "5", 200},                                // tier 3: x5
        {"AccountDaily", "Hero", "2", 80},                                 // tier 2: x2
        {"AccountDaily", "Hero", "6", 400},                                // tier 4: x10
        {"AccountDaily", "Hero", "1", 40},                                 // tier 1 unchanged
        {"AccountDaily", "Currency", "5", 40}, {"Hero", "Hero", "5", 40},  // only the account-daily section
    };
    int id = 1;
    std::vector<ChartRow> rows;
    for (const Case& c : cases) {
        // Only the section, product category and product id vary between rows, so a differing
        // price can come only from these.
        rows.push_back({{"shop_id", std::to_string(id++)},
                        {"category_sub", c.sub},
                        {"cost_category", "Currency"},
                        {"cost_id", "6"},
                        {"cost_count", "40"},
                        {"product_categorys", c.product},
                        {"product_ids", c.heroId},
                        {"product_counts", "1"}});
    }
    Load("Shop", rows);
    const auto& shop = Chart<Shop>().rows;
    for (size_t i = 0; i < shop.size(); ++i) {
        const CostItem::Data price = shop[i].GetPurchaseCost();
        // Rows are matched to cases by index, so the chart has to keep the order in which the rows
        // were loaded.
        EXPECT_EQ(price.amount, cases[i].amount) << i;
        EXPECT_EQ(price.category, ItemCategory::Currency);
        EXPECT_EQ(price.itemType, ItemType::Gem) << "a currency price takes the Item row's balance type";
    }
    // Scaling the price leaves the product alone: the first row still gives hero 5.
    const auto products = shop[0].GetRewardDatas();
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].category, ItemCategory::Hero);
    EXPECT_EQ(products[0].typeId, 5);
}

TEST_F(EconomyTablesTest, SeasonRemainTimeCountsToTheEndOfThePassOnSale) {
    // The two Pass windows meet at 1 February. The Gem row is open during both and ends in
    // December, so counting it by mistake could give a much longer time.
    Load("Shop", {{{"shop_id", "1"},
                   {"category_sub", "Pass"},
                   {"purchase_start", "2026-01-01 00:00:00"},
                   {"purchase_end", "2026-02-01 00:00:00"}},
                  {{"shop_id", "2"},
                   {"category_sub", "Gem"},
                   {"purchase_start", "2026-01-01 00:00:00"},
                   {"purchase_end", "2026-12-01 00:00:00"}},
                  {{"shop_id", "3"},
                   {"category_sub", "Pass"},
                   {"purchase_start", "2026-02-01 00:00:00"},
                   {"purchase_end", "2026-03-01 00:00:00"}}});
    const Shop& shop = Chart<Shop>();
    // The parse result is dereferenced unchecked, so the texts passed here must be readable dates.
    auto at = [](const char* text) { return *engine::DateTime::ParseDateTimeText(text); };
    EXPECT_EQ(shop.CurrentSeasonRemainTime(at("2026-01-31 23:00:00")), 3600);
    // At this instant the first pass has just closed and the second has opened, so the time runs
    // to 1 March, 28 days later.
    EXPECT_EQ(shop.CurrentSeasonRemainTime(at("2026-02-01 00:00:00")), 28 * 86400)
        << "the window is [start, end)";
    EXPECT_EQ(shop.CurrentSeasonRemainTime(at("2027-01-01 00:00:00")), 0) << "no pass on sale";
    // The start belongs to the window, while one second earlier is outside it.
    EXPECT_TRUE(shop.rows[0].IsInSaleWindow(at("2026-01-01 00:00:00")));
    EXPECT_FALSE(shop.rows[0].IsInSaleWindow(at("2025-12-31 23:59:59")));
}

TEST_F(EconomyTablesTest, SaleWindowOfEqualOrUnreadableTexts) {
    // The first row leaves out both window columns, so its two texts are equal; the second has two
    // different texts that are not dates and counts as closed. Neither result depends on the
    // clock, so the current time will do.
    Load("Shop",
         {{{"shop_id", "1"}}, {{"shop_id", "2"}, {"purchase_start", "soon"}, {"purchase_end", "later"}}});
    const auto& rows = Chart<Shop>().rows;
    const auto now = engine::DateTime::UtcNow();
    EXPECT_TRUE(rows[0].IsInSaleWindow(now)) << "equal texts: always on sale";
    EXPECT_FALSE(rows[1].IsInSaleWindow(now));
}

TEST_F(EconomyTablesTest, RewardTripletsInColumnOrder) {
    // A reward needs an entry at the same position in all three columns. Mission 2 has two
    // categories and two counts but one id, so only one reward is built; mission 3 has no columns
    // and gives none.
    Load("Mission", {{{"mission_id", "1"},
                      {"reward_categorys", "Currency,Randombox"},
                      {"reward_ids", "9,7001"},
                      {"reward_counts", "100,1"}},
                     {{"mission_id", "2"},
                      {"reward_categorys", "Currency,Currency"},
                      {"reward_ids", "6"},
                      {"reward_counts", "5,5"}},
                     {{"mission_id", "3"}}});
    const auto& rows = Chart<Mission>().rows;
    const auto rewards = rows[0].GetRewardDatas();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0].itemType, ItemType::Gold);
    EXPECT_EQ(rewards[0].amount, 100);
    EXPECT_EQ(rewards[1].category, ItemCategory::Randombox);
    EXPECT_EQ(rewards[1].typeId, 7001);
    EXPECT_EQ(rows[1].GetRewardDatas().size(), 1u)
        << "a short column cuts the list instead of reading past it";
    EXPECT_TRUE(rows[2].GetRewardDatas().empty());
}

TEST_F(EconomyTablesTest, DescriptionsFillTheReferencedColumns) {
    // The position in reference_column is the placeholder number: in row 1, {0} is buff_val and
    // {1} is buff_duration.
    Load("StringArray",
         {{{"stringarray_id", "1"}, {"reference_column", "buff_val,buff_duration"}},
          {{"stringarray_id", "2"}, {"reference_column", "buff_duration,buff_cost,cooltime"}}});
    const StringArray& formats = Chart<StringArray>();
    BuffInfo buff;
    buff.buff_val = 15;
    buff.buff_duration = 3;
    buff.buff_desc = "Attack +{0}% for {1} seconds";  // a key without a text reads as itself
    EXPECT_EQ(formats.Get(1)->GetBuffDesc(buff), "Attack +15% for 3 seconds");
    ArtifactInfo artifact;
    artifact.buff_cost = 4;
    artifact.cooltime = 2.5f;
    artifact.artifact_desc = "{0}/{1}/{2:F1}";
    // Row 2 names buff_duration first, which an artifact lacks, so {0} becomes 0 and the later
    // columns keep their numbers: {1} is 4 and {2:F1} is 2.5.
    EXPECT_EQ(formats.Get(2)->GetArtifactDesc(artifact), "0/4/2.5") << "buff_duration is 0 for an artifact";
    EXPECT_EQ(formats.Get(3), nullptr);
}

TEST(DescriptionFormatTest, Specifiers) {
    struct Case {
        const char* format;
        float value;
        const char* text;
    };
    // Halves round away from zero: 2.25 and 0.25 are exact in binary and give 2.3 and 0.3. The
    // float nearest to -1.005 lies slightly closer to zero, so it gives -1.00. A result that
    // rounds to zero loses its minus sign, and 9.96 carries over to 10.0.
    const Case cases[] = {
        {"{0}", 15.0f, "15"},         {"{0}", 0.1f, "0.1"},           {"{0:F1}", 2.0f, "2.0"},
        {"{0:F0}", 7.4f, "7"},        {"{0:N0}", 12345.0f, "12,345"}, {"{0:0.#}", 3.0f, "3"},
        {"{0:0.##}", 2.5f, "2.5"},    {"{0:0.00}", 2.5f, "2.50"},     {"{0:#,##0}", 1234567.0f, "1,234,567"},
        {"{0:P0}", 0.5f, "50 %"},     {"{{{0}}}", 1.0f, "{1}"},       {"{1}", 1.0f, "{1}"},
        {"{0", 1.0f, "{0"},           {"{x}", 1.0f, "{x}"},           {"{0:F1}", 2.25f, "2.3"},
        {"{0:0.#}", 0.25f, "0.3"},    {"{0:F0}", -0.4f, "0"},         {"{0:F1}", 9.96f, "10.0"},
        {"{0:F2}", -1.005f, "-1.00"},
    };
    // Only one argument is passed, which is why {1} stays as written.
    for (const Case& c : cases)
        EXPECT_EQ(DescriptionFormat::Apply(c.format, {c.value}), c.text) << c.format;
}

TEST_F(EconomyTablesTest, KeyedLookups) {
    // Const rows are found by their const_type text, not by their id.
    Load("Const", {{{"const_id", "1"}, {"const_type", "merchant_reset_silver"}, {"const_val", "2.5"}}});
    Load("Account",
         {{{"account_lv", "1"}, {"required_exp", "100"}}, {{"account_lv", "2"}, {"required_exp", "0"}}});
    EXPECT_FLOAT_EQ(Chart<Const>().Find("merchant_reset_silver")->const_val, 2.5f);
    EXPECT_EQ(Chart<Const>().Find("missing"), nullptr);
    // Level 2 exists with a required_exp of 0, which differs from level 3, where there is no row
    // and the result is null.
    EXPECT_EQ(Chart<Account>().Get(2)->required_exp, 0);
    EXPECT_EQ(Chart<Account>().Get(3), nullptr);
    const Item& items = Chart<Item>();
    EXPECT_EQ(items.Get(6)->item_type, ItemType::Gem);
    // This look-up goes from a balance type to its row, and gives null when no row has that type.
    EXPECT_EQ(items.GetFirst(ItemType::Gold)->item_id, 9);
    EXPECT_EQ(items.GetFirst(ItemType::Silver), nullptr);
}

}  // namespace
