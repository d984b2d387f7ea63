// Daily attendance: the cycle and its wrap, unclaimed days, one claim per day with its credit and
// analytics, a day without a row, and the day list.
#include <gtest/gtest.h>

#include "data/EventTableFakes.h"
#include "data/player/AttendanceData.h"
#include "data/player/CoinData.h"

namespace {

// Claims and day changes run on a seven-day chart in which day d pays d times 100 gold, so a
// balance tells which day was paid. The coin table is loaded up front because a claim credits it.
// A test moves the fixture's clock and then lets the table update, and the effects are read from
// the coins and from the events and feedback fakes.
class AttendanceDataTest : public EventTableFixture {
protected:
    void SetUp() override {
        EventTableFixture::SetUp();
        CurrencyItems();
        std::vector<Cells> days;
        for (int d = 1; d <= 7; ++d)
            days.push_back({{"attendance_id", std::to_string(d)},
                            {"date", std::to_string(d)},
                            {"reward_categorys", "Currency"},
                            {"reward_ids", "1001"},
                            {"reward_counts", std::to_string(d * 100)}});
        Chart("Attendance", days);
        Table<CoinData>();
    }
    AttendanceData& Days(const std::string& raw = "") { return Table<AttendanceData>(raw); }
    // Moving the clock changes nothing by itself; UpdateData compares it with the stored day. The
    // date advances only if the current day has been claimed.
    void NextDay(AttendanceData& days) {
        now = now.AddDays(1);
        days.UpdateData();
    }
};

TEST_F(AttendanceDataTest, ClaimCreditsOnceAndLogs) {
    AttendanceData& days = Days();
    EXPECT_EQ(days.date, 1);
    EXPECT_EQ(days.total, 1);
    days.RewardDate();
    // The second claim on the same day must leave no trace: the gold stays at 100 and not 200, and
    // there is one reward popup, one mission report and one log entry.
    days.RewardDate();
    EXPECT_EQ(store.GetTable<CoinData>()->GetValue(ItemType::Gold), 100);
    EXPECT_TRUE(days.received);
    ASSERT_EQ(events.shownRewards.size(), 1u);
    EXPECT_EQ(feedback.missions, (std::vector<RecordingFeedback::Mission>{{2, 1, 1}}));
    ASSERT_EQ(events.events.size(), 1u);
    EXPECT_EQ(events.events[0].name, "log_attend");
    EXPECT_EQ(events.events[0].params[0], (std::pair<std::string, std::string>{"type", "CheckInRewardOnce"}));
    EXPECT_EQ(events.events[0].params[1], (std::pair<std::string, std::string>{"count", "1"}));
    EXPECT_EQ(events.events[0].params[2].first, "reward_type");
    // The logged balance is the one after the credit, so the coins have to be added before the
    // event is sent.
    EXPECT_EQ(events.events[0].params[5], (std::pair<std::string, std::string>{"after_quan", "100"}));
}

TEST_F(AttendanceDataTest, CycleWrapsAfterTheLastDayAndWaitsForAClaim) {
    AttendanceData& days = Days();
    feedback.lobby = true;
    // Each round claims a day and moves on, so the date runs from 1 to 7 and then back to 1, while
    // the total keeps counting up to 8. In the lobby each of the seven moves opens the attendance
    // popup.
    for (int d = 1; d <= 7; ++d) {
        days.RewardDate();
        NextDay(days);
    }
    EXPECT_EQ(days.date, 1);
    EXPECT_EQ(days.total, 8);
    EXPECT_EQ(events.attendancePopups, 7);
    NextDay(days);  // yesterday not claimed: same day
    EXPECT_EQ(days.date, 1);
    EXPECT_EQ(days.total, 8);
    auto list = days.GetAttendanceDatas();
    EXPECT_EQ(list[0].dateType, AttendanceListData::Type::Today);
    EXPECT_FALSE(list[0].isReceived);
    EXPECT_EQ(list[1].dateType, AttendanceListData::Type::Future);
}

TEST_F(AttendanceDataTest, DayListMarksEarlierDaysReceived) {
    AttendanceData& days = Days(R"({"lastAttendanceDate": {"S": "2026-12-16"}, "date": {"N": "3"},
                                    "received": {"BOOL": true}, "total": {"N": "3"}})");
    auto list = days.GetAttendanceDatas();
    ASSERT_EQ(list.size(), 7u);
    // The list counts from 0, so this is day 2. It shows as received because it lies before the
    // stored date of 3; the stored flag covers day 3 alone.
    EXPECT_TRUE(list[1].isReceived);
    EXPECT_EQ(list[1].dateType, AttendanceListData::Type::Fast);
    EXPECT_TRUE(list[2].isReceived);
    EXPECT_EQ(list[2].dateType, AttendanceListData::Type::Today);
    EXPECT_EQ(list[4].rewardDatas.at(0).amount, 500);
}

TEST_F(AttendanceDataTest, DayWithoutARowClaimsNothing) {
    // Day 12 lies beyond the seven chart rows. The claim stops before it sets the received flag,
    // so no day is marked as taken without a reward.
    AttendanceData& days = Days(R"({"date": {"N": "12"}, "total": {"N": "4"}})");
    days.RewardDate();
    EXPECT_FALSE(days.received);
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ(store.GetTable<CoinData>()->GetValue(ItemType::Gold), 0);
}

}  // namespace
