// The newbie event: the event day and its cap, the streak, progress by day and count_check, red dots,
// claims refused out of range, a changed mission table, the end of the event and the stored row.
#include <gtest/gtest.h>

#include "data/EventTableFakes.h"
#include "data/player/MissionData.h"
#include "data/player/NewbieData.h"

namespace {

class NewbieDataTest : public EventTableFixture {
protected:
    void SetUp() override {
        EventTableFixture::SetUp();
        // Both values are fractions on purpose: the half day shows in the finish time, while the
        // streak length is cut to 3 whole days.
        Consts({{"newbie_limit_time", "1.5"}, {"newbieattendance_date", "3.9"}});
        // Missions 1 to 5 take slots 0 to 4. The highest date, 7, is the last event day. Missions
        // 3 and 4 share day 5 and differ in count_check and type id, which the counting test
        // relies on.
        Missions({Mission(1, 1, "Stage_Clear", 0, 1, false), Mission(2, 2, "Box_Open", 0, 2, false),
                  Mission(3, 5, "Box_Open", 0, 1, false), Mission(4, 5, "Box_Open", 9, 1, true),
                  Mission(5, 7, "Roulette", 0, 1, false)});
        // One claimed mission is enough for the accumulated reward.
        Chart("NewbieMissionAccum", {{{"newbiemissionaccum_id", "1"}, {"newbiemission_clear_count", "1"}}});
        std::vector<Cells> days;
        for (int d = 1; d <= 7; ++d)
            days.push_back({{"newbieattendance_id", std::to_string(d)}, {"date", std::to_string(d)}});
        Chart("NewbieAttendance", days);
    }
    static Cells Mission(int id, int date, const char* type, int typeId, int value, bool check) {
        return {{"newbiemission_id", std::to_string(id)},
                {"date", std::to_string(date)},
                {"newbiemission_type", type},
                {"newbiemission_type_id", std::to_string(typeId)},
                {"newbiemission_value", std::to_string(value)},
                {"count_check", check ? "true" : "false"}};
    }
    void Missions(const std::vector<Cells>& rows) {
        store.DeleteChart("NewbieMission");
        Chart("NewbieMission", rows);
    }
    NewbieData& Newbie(const std::string& raw = "") { return Table<NewbieData>(raw); }
    // The upkeep runs once however many days pass, so a call with 3 stands for a player who was
    // away, and three calls for one who came back daily.
    void NextDay(NewbieData& newbie, int days = 1) {
        now = now.AddDays(days);
        newbie.UpdateData();
    }
};

TEST_F(NewbieDataTest, EventDayCountsFromCreationAndStopsAtTheLastMissionDay) {
    NewbieData& newbie = Newbie();
    EXPECT_EQ(newbie.currentDate, 1);
    EXPECT_EQ(newbie.startDate, "2026-12-16");
    EXPECT_EQ(newbie.finishDate, "2026-12-24 22:00:00");  // 7 days + 1.5 days from now
    newbie.continueCount = 2;
    // The single upkeep finds a gap of more than one day and clears the streak set by hand above.
    NextDay(newbie, 3);
    EXPECT_EQ(newbie.currentDate, 4);
    EXPECT_EQ(newbie.continueCount, 0);
    // Day 4 plus 5 would be day 9; the last mission day holds it at 7.
    NextDay(newbie, 5);
    EXPECT_EQ(newbie.currentDate, 7);
}

TEST_F(NewbieDataTest, StreakGrowsOnlyWithTodaysClaimAfterAClaimedDay) {
    NewbieData& newbie = Newbie();
    newbie.ReceiveAttendance(1, true);
    NextDay(newbie);
    // Day 1 was claimed, so claiming day 2 on its own day raises the streak from 1 to 2.
    newbie.ReceiveAttendance(2, true);
    EXPECT_EQ(newbie.continueCount, 2);
    NextDay(newbie);
    NextDay(newbie);  // day 3 skipped, but an upkeep ran every day
    EXPECT_EQ(newbie.continueCount, 2);
    // It is day 4 now. A late claim adds nothing to the streak, but it marks day 3 as claimed, so
    // the claim of day 4 follows a claimed day and raises the streak to 3.
    newbie.ReceiveAttendance(3, false);  // late, after an advertisement
    EXPECT_EQ(newbie.continueCount, 2);
    newbie.ReceiveAttendance(4, true);
    EXPECT_EQ(newbie.continueCount, 3);
    EXPECT_TRUE(newbie.isContinueComplete);  // trunc(3.9) = 3 days
}

TEST_F(NewbieDataTest, StreakRewardEarnedOnceAtItsLength) {
    NewbieData& newbie = Newbie();
    // The day also advances after the third claim, so the reward is still open on day 4.
    for (int day = 1; day <= 3; ++day) {
        newbie.ReceiveAttendance(day, true);
        NextDay(newbie);
    }
    EXPECT_TRUE(newbie.isContinueComplete);
    EXPECT_TRUE(newbie.IsAlertAttendanceContinue());
    newbie.ReceiveContinueReward();
    EXPECT_FALSE(newbie.IsAlertAttendanceContinue());
}

TEST_F(NewbieDataTest, AttendanceClaimsOutOfRangeChangeNothing) {
    NewbieData& newbie = Newbie();
    const int calls = saves.saveCalls;
    // On day 1 the dates 0 and -3 lie below the range, and 2 and 99 are still to come.
    for (int date : {0, -3, 2, 99})
        newbie.ReceiveAttendance(date, true);
    // With the current day at 20, date 12 is no longer in the future, so only the limit of seven
    // attendance rows can refuse it.
    newbie.currentDate = 20;  // beyond the attendance rows
    newbie.ReceiveAttendance(12, true);
    EXPECT_EQ(saves.saveCalls, calls);
    newbie.currentDate = 1;
    newbie.ReceiveAttendance(1, true);
    // The second claim of the same day neither saves nor adds to the streak.
    newbie.ReceiveAttendance(1, true);
    EXPECT_EQ(saves.saveCalls, calls + 1);
    EXPECT_EQ(newbie.continueCount, 1);
}

TEST_F(NewbieDataTest, LaterDaysCountOnlyWithCountCheck) {
    NewbieData& newbie = Newbie();
    NextDay(newbie, 2);  // day 3
    // On day 3, mission 2 counts because its day has come, and mission 4 of day 5 counts early
    // through count_check and the matching id 9. Mission 3 has the same type but no count_check,
    // so it stays at 0.
    newbie.UpdateMission(MissionType::Box_Open, 9, 1);
    EXPECT_EQ(newbie.missionCounts, (std::vector<int>{0, 1, 0, 1, 0}));
    newbie.UpdateMission(MissionType::Box_Open, 4, 1);  // mission 4 wants id 9
    EXPECT_EQ(newbie.missionCounts, (std::vector<int>{0, 2, 0, 1, 0}));
    EXPECT_EQ(events.newbieRefreshes, 2);
    EXPECT_EQ(events.alerts.back(), (std::pair<int, int>{9, 17}));
    EXPECT_EQ(Writes("NewbieData"), 2);
}

TEST_F(NewbieDataTest, RedDotsOfTodayAndOfEarlierDays) {
    NewbieData& newbie = Newbie();
    // Days 1 and 2 are both claimed on time, so no open attendance can keep the overall red dot
    // lit in the checks below.
    newbie.ReceiveAttendance(1, true);
    NextDay(newbie);  // day 2
    newbie.ReceiveAttendance(2, true);
    newbie.UpdateMission(MissionType::Box_Open, 1, 2);  // today's mission complete
    auto dates = newbie.GetMissionDateDatas();
    ASSERT_EQ(dates.size(), 7u);
    EXPECT_TRUE(dates[1].alert);
    EXPECT_EQ(dates[1].type, AttendanceListData::Type::Today);
    // Day 0 stands for the days before today, so the completed mission of day 2 does not light it.
    EXPECT_FALSE(newbie.IsAlertMission(0));
    // A mission of a past day still counts on day 2, and completing it lights the dot for earlier
    // days.
    newbie.UpdateMission(MissionType::Stage_Clear, 0, 1);  // day 1's mission: an earlier day
    EXPECT_TRUE(newbie.IsAlertMission(0));
    EXPECT_TRUE(newbie.IsAlert());
    newbie.ReceiveMission(1);
    EXPECT_FALSE(newbie.IsAlertMission(0));
    EXPECT_TRUE(newbie.IsAlertAccumMission());  // one mission claimed
    newbie.ReceiveAccumMission(1);
    EXPECT_FALSE(newbie.IsAlert());
}

TEST_F(NewbieDataTest, ListsByDay) {
    NewbieData& newbie = Newbie();
    NextDay(newbie, 4);  // day 5
    EXPECT_EQ(newbie.GetMissionDatas(5).size(), 2u);
    EXPECT_EQ(newbie.GetMissionDatas(0).size(), 2u);  // days 1 and 2
    auto days = newbie.GetAttendanceData();
    ASSERT_EQ(days.size(), 7u);
    // Index 3 is day 4, which has passed without a claim; today is index 4.
    EXPECT_EQ(days[3].dateType, AttendanceListData::Type::Fast);
    EXPECT_EQ(days[4].dateType, AttendanceListData::Type::Today);
    EXPECT_EQ(days[5].dateType, AttendanceListData::Type::Future);
    EXPECT_TRUE(newbie.IsAlertAttendance());
}

TEST_F(NewbieDataTest, ChangedMissionTableStartsProgressOver) {
    NewbieData& newbie = Newbie();
    newbie.UpdateMission(MissionType::Stage_Clear, 0, 1);
    newbie.ReceiveMission(1);
    const std::string row = Stored(newbie);
    // With the mission table unchanged the stored count survives the reload, so the reset below
    // comes from the new table alone.
    EXPECT_EQ(Newbie(row).missionCounts[0], 1);
    // Missions 1 and 2 keep their definitions, but the set of ids differs from the stored one.
    // That starts over all counts and claims, those of mission 1 included.
    Missions({Mission(1, 1, "Stage_Clear", 0, 1, false), Mission(2, 2, "Box_Open", 0, 2, false)});
    NewbieData& reloaded = Newbie(row);
    EXPECT_EQ(reloaded.missionIds, (std::vector<int>{1, 2}));
    EXPECT_EQ(reloaded.missionCounts, (std::vector<int>{0, 0}));
    EXPECT_EQ(reloaded.missionReceives, (std::vector<bool>{false, false}));
}

TEST_F(NewbieDataTest, ClearAllWhileTheTutorialRunsOrTheEventIsOver) {
    NewbieData& newbie = Newbie();
    EXPECT_TRUE(newbie.IsClearAll());  // the tutorial is not known to be over
    Table<MissionData>().SkipGuide();
    EXPECT_FALSE(newbie.IsClearAll());
    // This is December 25 at 10:00, past the finish time of December 24 at 22:00.
    now = now.AddDays(9);
    EXPECT_TRUE(newbie.IsClearAll());
}

}  // namespace
