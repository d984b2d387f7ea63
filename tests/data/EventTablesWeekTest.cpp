// A week of days on the game clock through the event and shop tables: a box opened over time, daily
// and weekly shop resets, the attendance cycle, the newbie streak broken by a day without play, and a
// new pass season at the month change.
#include <gtest/gtest.h>

#include "data/EventTableFakes.h"
#include "data/player/AttendanceData.h"
#include "data/player/CoinData.h"
#include "data/player/NewbieData.h"
#include "data/player/PassData.h"
#include "data/player/RandomBoxData.h"
#include "data/player/ShopData.h"

namespace {

class EventTablesWeekTest : public EventTableFixture {
protected:
    void SetUp() override {
        EventTableFixture::SetUp();
        InstallEventTableWiring(store, wiring);
        now = engine::DateTime(2026, 12, 28, 9, 0, 0);  // a Monday
        CurrencyItems();
        Consts({{"newbie_limit_time", "3"}, {"newbieattendance_date", "7"}});
        Chart("Randombox", {{{"randombox_id", "1"}, {"unlock_time", "3600"}}});
        Chart("RandomboxContain", {{{"randombox_id", "1"},
                                    {"item_category", "Currency"},
                                    {"item_ids", "1001"},
                                    {"item_counts_min", "10"},
                                    {"item_counts_max", "10"},
                                    {"randomboxcontain_rate", "1"}}});
        Chart("Shop", {Product(1, "Daily"),
                       Product(2, "Weekly"),
                       {{"shop_id", "50"},
                        {"category", "Special"},
                        {"category_sub", "Pass"},
                        {"purchase_renew_type", "Monthly"},
                        {"cost_category", "Free"},
                        {"product_categorys", "SeasonPass"},
                        {"product_ids", "0"},
                        {"product_counts", "1"},
                        {"purchase_start", "2026-12-01 00:00:00"},
                        {"purchase_end", "2027-02-01 00:00:00"}}});
        Chart("ShopPass",
              {{{"shoppass_id", "1"}, {"pass_type", "Normal"}, {"step", "1"}, {"required_pp_count", "10"}},
               {{"shoppass_id", "2"}, {"pass_type", "Gold"}, {"step", "1"}, {"required_pp_count", "10"}},
               {{"shoppass_id", "3"}, {"pass_type", "Dia"}, {"step", "1"}, {"required_pp_count", "10"}}});
        std::vector<Cells> days, newbieDays, missions;
        for (int d = 1; d <= 3; ++d)
            days.push_back({{"attendance_id", std::to_string(d)},
                            {"date", std::to_string(d)},
                            {"reward_categorys", "Currency"},
                            {"reward_ids", "1002"},
                            {"reward_counts", "5"}});
        for (int d = 1; d <= 7; ++d) {
            newbieDays.push_back({{"newbieattendance_id", std::to_string(d)}, {"date", std::to_string(d)}});
            missions.push_back({{"newbiemission_id", std::to_string(d)},
                                {"date", std::to_string(d)},
                                {"newbiemission_type", "Box_Open"},
                                {"newbiemission_value", "1"}});
        }
        Chart("Attendance", days);
        Chart("NewbieAttendance", newbieDays);
        Chart("NewbieMission", missions);
        Chart("NewbieMissionAccum", {});
        coins = &Table<CoinData>();
        boxes = &Table<RandomBoxData>();
        shop = &Table<ShopData>();
        attendance = &Table<AttendanceData>();
        newbie = &Table<NewbieData>();
        pass = &Table<PassData>();
    }
    static Cells Product(int id, const char* renew) {
        return {{"shop_id", std::to_string(id)},
                {"category", "Item"},
                {"category_sub", "Gold"},
                {"sort_index", "1"},
                {"purchase_renew_type", renew},
                {"cost_category", "Free"},
                {"product_categorys", "Currency"},
                {"product_ids", "1001"},
                {"product_counts", "1"}};
    }
    const ShopInfo& Row(int id) {
        for (const auto& row : store.GetChart<Shop>()->rows) {
            if (row.shop_id == id)
                return row;
        }
        throw std::runtime_error("no row");
    }
    // The first clock step of a new day at 09:00.
    void Day(int year, int month, int day) {
        now = engine::DateTime(year, month, day, 9, 0, 0);
        store.UpdateUserDatas();
    }
    void Play(int newbieDay) {
        attendance->RewardDate();
        newbie->ReceiveAttendance(newbieDay, true);
    }

    PlayerTableWiring wiring{store};
    CoinData* coins = nullptr;
    RandomBoxData* boxes = nullptr;
    ShopData* shop = nullptr;
    AttendanceData* attendance = nullptr;
    NewbieData* newbie = nullptr;
    PassData* pass = nullptr;
};

TEST_F(EventTablesWeekTest, AWeekOfDays) {
    // Monday: a box arrives and is started; both products bought; first claims; a pass step.
    EXPECT_EQ(shop->GetCount(50), 1);  // the season's free pass
    store.ChargeCost(CostItem::Data(ItemCategory::Randombox, 1, 1), false);
    boxes->OpenBox(0);
    EXPECT_EQ(boxes->GetRemainTime(0), 3600);
    shop->AddItem(Row(1), 1);
    shop->AddItem(Row(2), 1);
    Play(1);
    coins->Charge(ItemType::PP, 10, false);
    EXPECT_TRUE(pass->Receive1(1));

    // Tuesday: the box is ready and opened; the daily count is gone, the weekly one stays.
    Day(2026, 12, 29);
    EXPECT_EQ(boxes->GetRemainTime(0), 0);
    boxes->RewardBox(0);
    EXPECT_EQ(boxes->Count(), 0);
    EXPECT_EQ(coins->GetValue(ItemType::Gold), 10);
    EXPECT_EQ(shop->GetCount(1), 0);
    EXPECT_EQ(shop->GetCount(2), 1);
    EXPECT_EQ(attendance->date, 2);
    EXPECT_EQ(newbie->currentDate, 2);
    Play(2);
    EXPECT_EQ(newbie->continueCount, 2);

    // Wednesday: the app runs but nothing is claimed.
    Day(2026, 12, 30);
    EXPECT_EQ(attendance->date, 3);
    EXPECT_EQ(newbie->continueCount, 2);

    // Thursday: attendance stays on the unclaimed day; the streak is not lengthened after a gap.
    Day(2026, 12, 31);
    EXPECT_EQ(attendance->date, 3);
    EXPECT_FALSE(attendance->received);
    Play(4);
    EXPECT_EQ(newbie->continueCount, 2);
    EXPECT_EQ(attendance->total, 3);

    // Friday 1 January: a new pass season; attendance wraps to its first day.
    Day(2027, 1, 1);
    EXPECT_EQ(attendance->date, 1);
    EXPECT_EQ(attendance->total, 4);
    EXPECT_FALSE(pass->receive1[0]);
    EXPECT_EQ(coins->GetValue(ItemType::PP), 0);
    EXPECT_EQ(pass->lastPlayDate, "2027-01-01 09:00:00");
    EXPECT_EQ(shop->GetCount(2), 1);  // same week
    EXPECT_EQ(newbie->currentDate, 5);
    Play(5);
    EXPECT_EQ(newbie->continueCount, 3);  // day 4 was claimed

    // Saturday passes without the app. Sunday: the streak is broken.
    Day(2027, 1, 3);
    EXPECT_EQ(newbie->currentDate, 7);
    EXPECT_EQ(newbie->continueCount, 0);
    EXPECT_EQ(attendance->date, 2);
    EXPECT_EQ(shop->GetCount(2), 1);
    Play(7);
    EXPECT_EQ(newbie->continueCount, 0);  // day 6 was never claimed

    // Monday: the weekly count resets.
    Day(2027, 1, 4);
    EXPECT_EQ(shop->GetCount(2), 0);
    EXPECT_EQ(newbie->currentDate, 7);
    EXPECT_EQ(attendance->date, 3);
    EXPECT_EQ(shop->dailyRefreshCount, 0);
}

}  // namespace
