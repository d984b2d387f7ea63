// Shop state: period counts and their resets, timed products and club mails, the daily shop and its
// tab, ads-free time, banks, unlock windows, tab filters and groups, and the stored row.
#include <gtest/gtest.h>

#include "base/DateExtensions.h"
#include "data/EventTableFakes.h"
#include "data/player/HeroData.h"
#include "data/player/MailData.h"
#include "data/player/PlayerData.h"
#include "data/player/ShopData.h"

namespace {

// Builds shop charts from short row descriptions and runs the shop table over them while the clock
// is moved by hand. Shops replaces the chart, Shop_ loads the table, new or from a stored row, and
// Info finds the chart row that AddItem needs. The charts come first, because a new table already
// draws its daily slots and takes a free pass from them. NextDay moves the clock and updates the
// user tables, which brings on resets and club mails; a test that only changes now must ask for
// such checks itself.
struct Row {
    int id;
    const char* category = "Package";
    const char* sub = "Super";
    const char* renew = "None";
    int sort = 1;
    int limit = 0;
    std::vector<std::pair<std::string, std::string>> extra = {};
};

// Unless told otherwise, a row costs 100 of item 1002 and gives 5000 of item 1001. The bank test
// relies on that 5000.
Cells ShopRow(const Row& r) {
    Cells cells{{"shop_id", std::to_string(r.id)},
                {"category", r.category},
                {"category_sub", r.sub},
                {"sort_index", std::to_string(r.sort)},
                {"purchase_renew_type", r.renew},
                {"purchase_limit_count", std::to_string(r.limit)},
                {"cost_category", "Currency"},
                {"cost_id", "1002"},
                {"cost_count", "100"},
                {"product_categorys", "Currency"},
                {"product_ids", "1001"},
                {"product_counts", "5000"}};
    // An extra cell overwrites the default of the same column and is appended otherwise, so no
    // column appears twice. For example, product_ids replaces 1001, while unlock_time_limt is
    // added at the end.
    for (const auto& cell : r.extra) {
        bool replaced = false;
        for (auto& [column, text] : cells) {
            if (column == cell.first) {
                text = cell.second;
                replaced = true;
            }
        }
        if (!replaced)
            cells.push_back(cell);
    }
    return cells;
}

class ShopDataTest : public EventTableFixture {
protected:
    void SetUp() override {
        EventTableFixture::SetUp();
        CurrencyItems();
        Consts({{"hero_tier3_coefficient", "2.9"}});
        // The only hero is owned from the start through default_use, so a daily hero slot has just
        // one possible result.
        Chart("Hero",
              {{{"hero_id", "7"}, {"hero_name", "Hero/Name/7"}, {"tier", "3"}, {"default_use", "true"}}});
        // Level 1 opens two daily slots and level 5 opens three. No row exists for the levels
        // between.
        Chart("ShopDaily", {Daily(1, 1, 2, "10,20"), Daily(2, 5, 3, "10,20,30")});
        Chart("ShopClub", {Club(900, 1, 11), Club(900, 2, 12), Club(900, 3, 13)});
        // Puts an empty Shop chart in place, so tests without products of their own still find
        // one.
        Shops({});
        Table<MailData>();
        Table<HeroData>();
    }
    // The cost types and costs have one entry for each slot, while the product lists always have
    // three. The number of slots must therefore match the number of costs passed in.
    static Cells Daily(int id, int level, int slots, const char* costs) {
        return {{"shopdaily_id", std::to_string(id)},
                {"account_lv", std::to_string(level)},
                {"slot_count", std::to_string(slots)},
                {"product_categorys", "Hero,Currency,Currency"},
                {"product_ids", "1,1001,1002"},
                {"product_counts", "1,500,50"},
                {"cost_types", slots == 2 ? "Currency,Currency" : "Currency,Currency,Currency"},
                {"cost_ids", "1002,1002,1002"},
                {"cost_counts", costs}};
    }
    // Each step gives a different amount of gold, so the amount in a mail shows which step was
    // sent.
    static Cells Club(int shop, int step, int gold) {
        return {{"shop_id", std::to_string(shop)},
                {"step", std::to_string(step)},
                {"reward_categorys", "Currency"},
                {"reward_ids", "1001"},
                {"reward_counts", std::to_string(gold)}};
    }
    void Shops(const std::vector<Row>& rows) {
        store.DeleteChart("Shop");
        std::vector<Cells> cells;
        for (const auto& row : rows)
            cells.push_back(ShopRow(row));
        Chart("Shop", cells);
    }
    ShopData& Shop_(const std::string& raw = "") { return Table<ShopData>(raw); }
    // The reference points into the chart's rows and is good only until Shops replaces the chart.
    // A missing id throws, so a mistyped number ends the test rather than going on with a wrong
    // row.
    const ShopInfo& Info(int id) {
        for (const auto& row : store.GetChart<Shop>()->rows) {
            if (row.shop_id == id)
                return row;
        }
        throw std::runtime_error("no shop row");
    }
    // Several days pass in one jump with a single update, as for a player who stayed away. Missed
    // days therefore get no update of their own.
    void NextDay(int days = 1) {
        now = now.AddDays(days);
        store.UpdateUserDatas();
    }
};

TEST_F(ShopDataTest, CountsLiveForTheirPeriod) {
    Shops({{1, "Package", "Super", "Daily"},
           {2, "Package", "Super", "Weekly"},
           {3, "Package", "Super", "Monthly"},
           {4, "Package", "Super", "Onetime"}});
    ShopData& shop = Shop_();
    // Product 1 is bought twice and the others once, so a count of 2 shows that purchases of one
    // product add up.
    for (int id : {1, 1, 2, 3, 4})
        shop.AddItem(Info(id), 1);
    EXPECT_EQ(shop.GetCount(1), 2);
    NextDay();  // Thursday
    EXPECT_EQ(shop.GetCount(1), 0);
    EXPECT_EQ(shop.GetCount(2), 1);
    // Bought again so that the daily count is above zero when the next check expects it to be
    // cleared.
    shop.AddItem(Info(1), 1);
    // Only five days after the first purchases the weekly count is cleared, because the calendar
    // week has changed; it does not wait for seven full days.
    NextDay(4);  // Monday 21st
    EXPECT_EQ(shop.GetCount(1), 0);
    EXPECT_EQ(shop.GetCount(2), 0);
    EXPECT_EQ(shop.GetCount(3), 1);
    // Monthly counts follow the calendar in the same way and end here after 16 days. The Onetime
    // count outlasts each of these changes.
    NextDay(11);  // 1 January
    EXPECT_EQ(shop.GetCount(3), 0);
    EXPECT_EQ(shop.GetCount(4), 1);
    EXPECT_EQ(shop.lastPlayDate, "2027-01-01 10:00:00");
}

TEST_F(ShopDataTest, TimedProductsRunOnceAndNeverCount) {
    // For the Purchase type the limit column is a running time in minutes and not a number of
    // purchases: 10:00 plus 90 minutes ends at 11:30.
    Shops({{5, "Package", "Booster", "Purchase", 1, 90}});
    ShopData& shop = Shop_();
    shop.AddItem(Info(5), 1);
    EXPECT_EQ(shop.purchaseIds, (std::vector<int>{5}));
    EXPECT_EQ(shop.purchaseFinishDates[0], "2026-12-16 11:30:00");
    EXPECT_TRUE(shop.buyIds.empty());
    const int calls = saves.saveCalls;
    const std::string last = shop.lastPlayDate;
    now = now.AddMinutes(10);
    // Buying again while the product still runs changes nothing: no second entry, no save, and the
    // last play date stays where it was.
    shop.AddItem(Info(5), 1);
    EXPECT_EQ(saves.saveCalls, calls);
    EXPECT_EQ(shop.lastPlayDate, last);
    EXPECT_TRUE(shop.GetShopDatas(ShopCategory::Package).empty());  // running: hidden

    now = engine::DateTime(2026, 12, 16, 11, 30, 0);
    shop.CheckPurchaseDates();
    EXPECT_EQ(shop.purchaseIds.size(), 1u);  // ends at 11:30:00, not earlier than now
    now = now.AddSeconds(1);
    shop.CheckPurchaseDates();
    EXPECT_TRUE(shop.purchaseIds.empty());
}

TEST_F(ShopDataTest, ClubMailsItsFirstStepAtOnceAndSkipsMissedDays) {
    // The club runs 28 x 24 x 60 = 40320 minutes, which is 28 days, so it stays active through the
    // jumps below.
    Shops(
        {{900, "Package", "Club", "Purchase", 1, 28 * 24 * 60}, {901, "Package", "Club", "Purchase", 1, 60}});
    ShopData& shop = Shop_();
    MailData& mail = *store.GetTable<MailData>();
    shop.AddItem(Info(900), 1);
    ASSERT_EQ(mail.datas.size(), 1u);
    EXPECT_EQ(mail.datas[0].title, "club Reward step : 1");
    EXPECT_EQ(mail.datas[0].rewards.at(0).amount, 11);
    EXPECT_EQ(shop.lastClubRewardDate, 1);

    // The step follows the days since the purchase: step 1 on the first day, step 3 two days
    // later. Step 2 with its 12 gold is never mailed afterwards.
    NextDay(2);
    ASSERT_EQ(mail.datas.size(), 2u);
    EXPECT_EQ(mail.datas[1].title, "club Reward step : 3");
    EXPECT_EQ(shop.lastClubRewardDate, 3);
    NextDay();  // step 4 has no row: nothing mailed, the step stays
    EXPECT_EQ(mail.datas.size(), 2u);
    EXPECT_EQ(shop.lastClubRewardDate, 3);

    shop.AddItem(Info(901), 1);  // a club product without any ShopClub row
    EXPECT_EQ(mail.datas.size(), 2u);
    EXPECT_EQ(shop.lastClubRewardDate, 3);
}

TEST_F(ShopDataTest, AdsFreeExtendsFromTheLaterOfEndAndNow) {
    ShopData& shop = Shop_();
    EXPECT_FALSE(shop.IsAdsFree());
    // The end lies two days ahead, so seven more days make nine from now. Counting from now alone
    // would cost the player the two days left.
    shop.adsFreeFinishDate = DateExtensions::ToAll(now.AddDays(2));
    shop.RewardAdsFree(7);
    EXPECT_EQ(shop.GetAdsFreeRemainTime(), 9 * 86400);
    shop.adsFreeFinishDate = DateExtensions::ToAll(now.AddDays(-3));
    EXPECT_FALSE(shop.IsAdsFree());
    // An end further back than an int of seconds reaches (a table made before the clock was set) is past.
    shop.adsFreeFinishDate = "0001-01-01 00:00:00";
    EXPECT_FALSE(shop.IsAdsFree());
    EXPECT_LT(shop.GetAdsFreeRemainTime(), 0);
    // The grant goes through the store, which passes the AdsFree category on to the shop. The old
    // end is long past, so counting starts from now and gives exactly seven days.
    store.ChargeCost(CostItem::Data(ItemCategory::AdsFree, 0, 7), false);
    EXPECT_EQ(shop.GetAdsFreeRemainTime(), 7 * 86400);
    // Zero days means for good. That is kept in a flag and not in the date, so later grants leave
    // the date alone and the state still holds three years on.
    shop.RewardAdsFree(0);
    EXPECT_TRUE(shop.isAdsFree);
    const std::string finish = shop.adsFreeFinishDate;
    shop.RewardAdsFree(5);
    EXPECT_EQ(shop.adsFreeFinishDate, finish);
    now = now.AddYears(3);
    EXPECT_TRUE(shop.IsAdsFree());
}

TEST_F(ShopDataTest, SeriesRowsWaitForTheirBank) {
    Shops({{10, "Item", "Series"},
           {11, "Item", "Series", "None", 1, 0, {{"product_ids", "1002"}, {"product_counts", "30"}}},
           {12, "Item", "Gold"}});
    ShopData& shop = Shop_();
    // A Series row can be bought once its bank holds the product count. Gold needs 5000, so 4999
    // is one short; row 11 gives item 1002 and is measured against the gem bank, where it needs
    // 30.
    shop.AddBankGold(4999);
    EXPECT_FALSE(shop.IsAvailablePurchase(Info(10)));
    shop.AddBankGold(1);
    EXPECT_TRUE(shop.IsAvailablePurchase(Info(10)));
    shop.AddBankGem(29);
    EXPECT_FALSE(shop.IsAvailablePurchase(Info(11)));
    // Row 12 is not a Series row, so it is available whatever the banks hold.
    EXPECT_TRUE(shop.IsAvailablePurchase(Info(12)));
    shop.ResetBankGold();
    EXPECT_EQ(shop.bankGold, 0);
    EXPECT_EQ(shop.bankGem, 29);
}

TEST_F(ShopDataTest, UnlockWindowsInTheirUnits) {
    // The columns use different units: unlock_time_limt is in seconds, recommend_time_limit and
    // purchase_limit_time in minutes. Row 21 also waits for a mission, while row 20 is open from
    // the start.
    Shops({{20, "Special", "Super", "None", 1, 0, {{"unlock_time_limt", "600"}}},
           {21,
            "Special",
            "Super",
            "None",
            1,
            0,
            {{"unlock_time_limt", "600"},
             {"unlock_mission_type", "Box_Open"},
             {"recommend_time_limit", "30"},
             {"purchase_limit_time", "45"}}}});
    ShopData& shop = Shop_();
    now = now.AddSeconds(100);
    // Without an unlock mission the window runs from the creation of the table: 600 - 100 = 500
    // seconds.
    EXPECT_EQ(shop.GetUnlockLimitTime(Info(20)), 500);
    EXPECT_EQ(shop.GetUnlockLimitTime(Info(21)), 0);  // not unlocked yet
    // The functions report a missing window differently. For the locked row the unlock limit gives
    // 0 and the other two give -1, while a row without a purchase limit gives 0 for the purchase
    // time.
    EXPECT_EQ(shop.GetMainShowRemainTime(Info(21)), -1);
    EXPECT_EQ(shop.GetPurchaseRemainTime(Info(21)), -1);
    EXPECT_EQ(shop.GetPurchaseRemainTime(Info(20)), 0);
    auto groups = shop.GetShopDatas(ShopCategory::Special);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].datas.size(), 1u);  // 21 is hidden by its time limit

    shop.UnlockRecommendMission(21);
    // The second call must not add the id again, or one product would have two unlock entries.
    shop.UnlockRecommendMission(21);
    EXPECT_EQ(shop.unlockIds.size(), 1u);
    now = now.AddSeconds(60);
    // The window of row 21 starts at its unlock, 60 seconds ago, and not at the creation of the
    // table 160 seconds ago: 600 - 60 = 540.
    EXPECT_EQ(shop.GetUnlockLimitTime(Info(21)), 540);
    EXPECT_EQ(shop.GetMainShowRemainTime(Info(21)), 30 * 60 - 60);
    EXPECT_EQ(shop.GetPurchaseRemainTime(Info(21)), 45 * 60 - 60);
    // Row 20 is now 760 seconds old and row 21 has been unlocked for 660. Both are past their 600
    // seconds, and the tab hides a row whose remaining time is negative.
    now = now.AddSeconds(600);
    EXPECT_LT(shop.GetUnlockLimitTime(Info(20)), 0);
    EXPECT_TRUE(shop.GetShopDatas(ShopCategory::Special).empty());
}

TEST_F(ShopDataTest, DailyShopByLevelAndItsRefreshCount) {
    ShopData& shop = Shop_();
    EXPECT_EQ(shop.dailyCategorys.size(), 2u);  // level 1
    // The daily row names hero 1, but the slot holds 7: a hero slot is filled from the heroes the
    // player owns, not from the id in the chart.
    EXPECT_EQ(shop.dailyIds[0], 7);             // the one owned hero
    shop.RefreshDailyShop(false);
    // With false each refresh is counted; with true the slots are drawn anew and the count goes
    // back to 0.
    shop.RefreshDailyShop(false);
    EXPECT_EQ(shop.dailyRefreshCount, 2);
    shop.RefreshDailyShop(true);
    EXPECT_EQ(shop.dailyRefreshCount, 0);

    Table<PlayerData>(R"({"level": {"N": "3"}})");  // no row names level 3: the last row
    shop.RefreshDailyShop(true);
    EXPECT_EQ(shop.dailyCategorys.size(), 3u);
}

TEST_F(ShopDataTest, DailyTabPricesSlotsAndShowsLockedOnes) {
    ShopData& shop = Shop_();
    // The row built for the second slot is handed back to AddItem, which uses its id to find the
    // slot and raise that slot's count.
    shop.AddItem(*shop.GetShopDatas(ShopCategory::Daily)[0].datas[1].info, 1);
    auto groups = shop.GetShopDatas(ShopCategory::Daily);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].subCategory, ShopSubCategory::AccountDaily);
    const auto& slots = groups[0].datas;
    ASSERT_EQ(slots.size(), 3u);
    ASSERT_TRUE(slots[0].info.has_value());
    EXPECT_EQ(slots[0].info->product_name, "Hero/Name/7");
    EXPECT_EQ(slots[0].info->cost_count, 20);  // 10 x trunc(2.9)
    EXPECT_EQ(slots[0].count, 0);
    // The tier coefficient applies to the hero slot only. This currency slot keeps the 20 from its
    // chart row, and the two prices are equal by chance.
    EXPECT_EQ(slots[1].info->cost_count, 20);
    EXPECT_EQ(slots[1].count, 1);
    // The next daily row has one slot more than level 1 allows, so it is shown as locked: there is
    // no product, and count carries the required level in place of a purchase count.
    EXPECT_FALSE(slots[2].info.has_value());
    EXPECT_EQ(slots[2].count, 5);  // the level that opens the third slot

    ShopInfo outside;
    outside.category = ShopCategory::Daily;
    outside.shop_id = 40;
    now = now.AddMinutes(1);
    // Id 40 fits none of the two open slots. The call must not reach outside the slot lists, yet
    // it still moves the last play date.
    shop.AddItem(outside, 1);  // a mail naming a slot that does not exist
    EXPECT_EQ(shop.lastPlayDate, "2026-12-16 10:01:00");
}

TEST_F(ShopDataTest, TabsFilterSortAndGroupInFirstAppearanceOrder) {
    Shops({{30, "Package", "Super", "None", 3},
           {31, "Package", "Booster", "None", 1},
           {32, "Package", "Super", "None", 1},
           {33, "Package", "Super", "None", 0},
           {34, "Package", "AdsFree", "None", 2},
           {35, "Package", "Super", "Onetime", 2, 1},
           {36,
            "Package",
            "Super",
            "None",
            2,
            0,
            {{"purchase_start", "2026-12-20 00:00:00"}, {"purchase_end", "2027-01-01 00:00:00"}}},
           {37,
            "Package",
            "Super",
            "None",
            2,
            0,
            {{"unlock_mission_type", "Purchase"}, {"unlock_mission_id", "35"}}},
           {38, "Item", "Gold"}});
    ShopData& shop = Shop_();
    // Reduces the tab to its ids, one list for each group, so that a single comparison checks
    // filter, sorting and grouping.
    auto ids = [&] {
        std::vector<std::vector<int>> all;
        for (const auto& group : shop.GetShopDatas(ShopCategory::Package)) {
            std::vector<int> one;
            for (const auto& row : group.datas)
                one.push_back(row.id);
            all.push_back(one);
        }
        return all;
    };
    // Sorting gives 31, 32, 34, 35, 30, with ties in chart order, and a group takes its place from
    // its first row. Row 33 is hidden by sort index 0, 36 starts on 20 December, 37 waits for the
    // purchase of 35, and 38 belongs to another tab.
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{31}, {32, 35, 30}, {34}}));
    shop.AddItem(Info(35), 1);  // sold out, and it unlocks 37
    shop.RewardAdsFree(0);
    // Row 37 has the same sort index as 35 and takes its place. The AdsFree group disappears
    // because the player is now free of ads for good.
    EXPECT_EQ(ids(), (std::vector<std::vector<int>>{{31}, {32, 37, 30}}));
    EXPECT_EQ(shop.GetGroupData(ShopSubCategory::AdsFree).datas.size(), 1u);  // kept here
    // A sub category without rows gives an empty group with category None, so callers should look
    // at that or at the list.
    auto none = shop.GetGroupData(ShopSubCategory::Pass);
    EXPECT_EQ(none.category, ShopCategory::None);
    EXPECT_TRUE(none.datas.empty());
}

TEST_F(ShopDataTest, FreePassAtCreationAndStoredDuplicatesMerged) {
    Shops({{50,
            "Special",
            "Pass",
            "Monthly",
            1,
            0,
            {{"cost_category", "Free"}, {"product_categorys", "SeasonPass"}}}});
    ShopData& shop = Shop_();
    // The free pass counts as bought once as soon as the table is created, without any AddItem.
    EXPECT_EQ(shop.GetCount(50), 1);

    ShopData& loaded = Shop_(R"({"buyIds": {"L": [{"N": "3"}, {"N": "5"}, {"N": "3"}]},
                                 "buyCounts": {"L": [{"N": "1"}, {"N": "1"}, {"N": "2"}]},
                                 "lastPlayDate": {"S": "2026-12-16 09:00:00"}})");
    // Id 3 appears twice with counts 1 and 2. The entries merge into one of 3 at the first
    // position, which keeps the ids and counts in step.
    EXPECT_EQ(loaded.buyIds, (std::vector<int>{3, 5}));
    EXPECT_EQ(loaded.buyCounts, (std::vector<int>{3, 1}));
    // The stored row has no start date, so loading fills one in; unlock windows without a mission
    // are measured from it.
    EXPECT_FALSE(loaded.startDate.empty());
    // The daily slots were drawn during this load, because the row had none. They are copied
    // before the next load to show that a stored draw is read back and not drawn again.
    const std::vector<int> dailyIds = loaded.dailyIds;
    ShopData& again = Shop_(Stored(loaded));
    EXPECT_EQ(again.buyIds, (std::vector<int>{3, 5}));
    EXPECT_EQ(again.dailyIds, dailyIds);
}

}  // namespace
