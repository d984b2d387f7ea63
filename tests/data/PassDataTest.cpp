// The season pass: points needed per step and track, the refusals, the step list and the season upkeep.
#include <gtest/gtest.h>

#include "data/EventTableFakes.h"
#include "data/player/CoinData.h"
#include "data/player/PassData.h"

namespace {

class PassDataTest : public EventTableFixture {
protected:
    void SetUp() override {
        EventTableFixture::SetUp();
        CurrencyItems();
        std::vector<Cells> rows;
        int id = 1;
        const int normal[] = {100, 100, 200};
        const int gold[] = {50, 50, 50};
        for (int step = 1; step <= 3; ++step) {
            rows.push_back(Step(id++, "Normal", step, normal[step - 1]));
            rows.push_back(Step(id++, "Gold", step, gold[step - 1]));
            rows.push_back(Step(id++, "Dia", step, 0));
        }
        Chart("ShopPass", rows);
        Chart("Shop", {{{"shop_id", "50"},
                        {"category", "Special"},
                        {"category_sub", "Pass"},
                        {"cost_category", "Free"},
                        {"product_categorys", "SeasonPass"},
                        {"product_ids", "0"},
                        {"product_counts", "1"},
                        {"purchase_start", "2026-12-01 00:00:00"},
                        {"purchase_end", "2027-02-01 00:00:00"}}});
        coins = &Table<CoinData>();
    }
    static Cells Step(int id, const char* type, int step, int points) {
        return {{"shoppass_id", std::to_string(id)},
                {"pass_type", type},
                {"step", std::to_string(step)},
                {"reward_category", "Currency"},
                {"reward_id", "1001"},
                {"reward_count", "10"},
                {"required_pp_count", std::to_string(points)}};
    }
    PassData& Pass(const std::string& raw = "") { return Table<PassData>(raw); }
    CoinData* coins = nullptr;
};

TEST_F(PassDataTest, StepsNeedTheirTracksRunningSum) {
    PassData& pass = Pass();
    coins->SetValue(ItemType::PP, 250);
    auto list = pass.GetPassDatas();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].complete);
    EXPECT_TRUE(list[1].complete);
    EXPECT_FALSE(list[2].complete);
    EXPECT_EQ(list[2].id2, 8);
    EXPECT_EQ(list[2].id3, 9);
    EXPECT_EQ(list[0].rewardCost2.amount, 10);

    EXPECT_FALSE(pass.Receive1(3));
    EXPECT_TRUE(pass.Receive1(2));
    EXPECT_FALSE(pass.Receive1(2));
    EXPECT_TRUE(pass.Receive2(3));  // 150 for the Gold track
    EXPECT_FALSE(pass.Receive2(3));
    EXPECT_EQ(feedback.toasts, (std::vector<std::string>{"WorldTree/Message/NotEnoughPoint",
                                                         "Attendance/Message/AlreadyRewarded",
                                                         "Attendance/Message/AlreadyRewarded"}));
    EXPECT_EQ(coins->GetValue(ItemType::PP), 250);  // never spent
    EXPECT_TRUE(pass.GetPassDatas()[1].isReceive1);
}

TEST_F(PassDataTest, StepsOutsideTheTrackAreRefusedSilently) {
    PassData& pass = Pass();
    coins->SetValue(ItemType::PP, 1000);
    for (int step : {0, -1, 4})
        EXPECT_FALSE(pass.Receive1(step));
    EXPECT_FALSE(pass.Receive3(4));
    EXPECT_TRUE(feedback.toasts.empty());
}

TEST_F(PassDataTest, NewMonthStartsASeasonAndTheSameMonthKeepsIt) {
    PassData& pass = Pass();
    coins->SetValue(ItemType::PP, 300);
    pass.Receive1(1);
    pass.ReceiveRepeat();
    now = now.AddDays(5);
    const std::string row = Stored(pass);
    PassData& same = Pass(row);  // read back in the same month
    EXPECT_TRUE(same.receive1[0]);
    EXPECT_EQ(same.repeatCount, 1);
    EXPECT_EQ(coins->GetValue(ItemType::PP), 300);

    now = engine::DateTime(2027, 1, 1, 0, 0, 5);
    same.UpdateData();
    EXPECT_FALSE(same.receive1[0]);
    EXPECT_EQ(same.repeatCount, 0);
    EXPECT_EQ(coins->GetValue(ItemType::PP), 0);
    EXPECT_TRUE(store.needResetPassPoint);
    EXPECT_EQ(same.lastPlayDate, "2027-01-01 00:00:05");
}

// The pass table is built as its row arrives at start-up, so its season upkeep runs then, whether or not
// a screen asks for it; a player without a row gets a new table, written at once.
TEST_F(PassDataTest, TheSeasonUpkeepRunsAsTheRowArrives) {
    PassData& pass = Pass();
    coins->SetValue(ItemType::PP, 300);
    ASSERT_TRUE(pass.Receive1(1));
    const std::string row = Stored(pass);

    now = now.AddDays(5);  // the same month: the claims and the points stay
    ASSERT_TRUE(store.LoadTable("PassData", row));
    auto* arrived = dynamic_cast<PassData*>(store.GetBuiltTable("PassData"));
    ASSERT_NE(arrived, nullptr);
    EXPECT_TRUE(arrived->receive1[0]);
    EXPECT_EQ(coins->GetValue(ItemType::PP), 300);

    now = engine::DateTime(2027, 1, 2, 9, 0, 0);  // a new month
    ASSERT_TRUE(store.LoadTable("PassData", row));
    arrived = dynamic_cast<PassData*>(store.GetBuiltTable("PassData"));
    ASSERT_NE(arrived, nullptr);
    EXPECT_FALSE(arrived->receive1[0]);
    EXPECT_EQ(coins->GetValue(ItemType::PP), 0);

    saves.writes.clear();
    ASSERT_TRUE(store.LoadTable("PassData", ""));
    ASSERT_NE(store.GetBuiltTable("PassData"), nullptr);
    EXPECT_EQ(Writes("PassData"), 1);
}

// A reset owed to a currency table that was already built is dropped with the tables at sign-out: the
// next sign-in's currency table keeps its points.
TEST_F(PassDataTest, ASignOutDropsAnOwedPointReset) {
    PassData& pass = Pass();
    coins->SetValue(ItemType::PP, 300);
    now = engine::DateTime(2027, 1, 2, 9, 0, 0);
    pass.UpdateData();  // the new season zeroes the built currency table and owes the reset on
    ASSERT_EQ(coins->GetValue(ItemType::PP), 0);
    ASSERT_TRUE(store.needResetPassPoint);
    coins->SetValue(ItemType::PP, 40);  // earned this month
    const std::string coinRow = Stored(*coins);
    store.ClearAllDatas();
    EXPECT_FALSE(store.needResetPassPoint);
    CurrencyItems();
    EXPECT_EQ(Table<CoinData>(coinRow).GetValue(ItemType::PP), 40);
}

TEST_F(PassDataTest, NoFreePassOnSaleKeepsTheTable) {
    PassData& pass = Pass();
    coins->SetValue(ItemType::PP, 300);
    pass.Receive1(1);
    now = engine::DateTime(2027, 3, 1, 10, 0, 0);  // the pass row's sale is over
    pass.UpdateData();
    EXPECT_TRUE(pass.receive1[0]);
    EXPECT_EQ(coins->GetValue(ItemType::PP), 300);
}

}  // namespace
