// Missions and tutorial progress: the progress report with its goal cascade and the newbie forward,
// shared slots, claims, the daily and weekly reset on the game clock, and the tutorial fields.
#include <gtest/gtest.h>

#include "data/PlayerTableFixture.h"
#include "data/player/MissionData.h"

namespace {

using Mission = RecordingFeedback::Mission;

// A type id of 0 makes a row count reports with any id: Stage_Clear below is reported with 1032, 1
// and 5. A non-zero one has to match, so the Box_Open row takes 77 and not 78.
Cells Row(int id, const char* category, const char* type, int typeId, int goal) {
    return {{"mission_id", std::to_string(id)},
            {"category", category},
            {"mission_type", type},
            {"mission_type_id", std::to_string(typeId)},
            {"mission_value", std::to_string(goal)}};
}

class MissionDataTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        LoadMissions(false);
        Chart("GuideMission",
              {{{"guidemission_id", "1"}}, {{"guidemission_id", "2"}}, {{"guidemission_id", "3"}}});
    }
    void LoadMissions(bool withNewRow) {
        // Deleting first lets a test call this a second time to put a new set of rows in place of
        // the old one.
        store.DeleteChart("Mission");
        // Ids 1, 2, 3, 4, 5 and 7 take slots 0 to 5 in this order. Mission 7 is listed twice on
        // purpose, so there are seven rows but six slots.
        std::vector<Cells> rows = {
            Row(1, "Daily", "Stage_Clear", 0, 5),     Row(2, "Daily", "Mission_Clear_Daily", 0, 2),
            Row(3, "Weekly", "Box_Open", 77, 3),      Row(4, "Weekly", "Mission_Clear_Weekly", 0, 1),
            Row(5, "Repeat", "Spend_Item", 1001, 10), Row(7, "Daily", "Hero_Lv_Up", 0, 100),
            Row(7, "Daily", "Hero_Lv_Up", 0, 100)};
        if (withNewRow)
            rows.push_back(Row(8, "Daily", "Ad_Watch", 0, 1));
        Chart("Mission", rows);
    }
    // Every call loads the table again from raw, so a test that calls it twice goes on with the
    // newer reference only.
    MissionData& Missions(const std::string& raw = "") { return Table<MissionData>(raw); }
};

TEST_F(MissionDataTest, NewTableHasOneSlotPerMissionId) {
    MissionData& missions = Missions();
    EXPECT_EQ(missions.Ids, (std::vector<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(missions.Counts, std::vector<int>(6, 0));
    // A new table holds the bare date, while a reset stores the time as well, as the reset test
    // shows; the day check has to read both forms.
    EXPECT_EQ(missions.LastDate, "2026-12-16");
    EXPECT_EQ(saves.saveCalls, 0);
}

TEST_F(MissionDataTest, CrossingTheGoalReportsOneCompletion) {
    MissionData& missions = Missions();
    // Slot 0 is mission 1 with goal 5. The report takes it from 4 to 7, and passing from below the
    // goal to at or above it adds 1 to the daily completion row, mission 2.
    missions.Counts[0] = 4;
    missions.UpdateMission(MissionType::Stage_Clear, 1032, 3);
    EXPECT_EQ(missions.GetCount(1), 7);
    EXPECT_EQ(missions.GetCount(2), 1);
    // From 7 to 8 the count is already past the goal, so no second completion is reported.
    missions.UpdateMission(MissionType::Stage_Clear, 1, 1);
    EXPECT_EQ(missions.GetCount(2), 1);
    // Each report is forwarded with its own type, id and value. The {1, 0, 1} in the middle is the
    // completion that the first report set off, so cascaded reports reach the newbie event too.
    EXPECT_EQ(tableFeedback.newbie, (std::vector<Mission>{{18, 1032, 3}, {1, 0, 1}, {18, 1, 1}}));

    MissionData& fresh = Missions();
    fresh.UpdateMission(MissionType::Stage_Clear, 5, 10);  // far past the goal: still once
    EXPECT_EQ(fresh.GetCount(2), 1);
    // Mission 2 is itself a daily row with goal 2. If it counted its own completion, these two
    // reports would end at 4 instead of 3. Reaching its goal does not feed the weekly completion
    // row either.
    fresh.UpdateMission(MissionType::Mission_Clear_Daily, 0, 1);  // the completion row reaches its goal
    fresh.UpdateMission(MissionType::Mission_Clear_Daily, 0, 1);
    EXPECT_EQ(fresh.GetCount(2), 3);
    EXPECT_EQ(fresh.GetCount(4), 0);
}

TEST_F(MissionDataTest, TypeIdsAndCategoriesDecideWhatCountsAndCascades) {
    MissionData& missions = Missions();
    missions.UpdateMission(MissionType::Box_Open, 78, 5);
    EXPECT_EQ(missions.GetCount(3), 0);
    missions.UpdateMission(MissionType::Box_Open, 77, 3);
    EXPECT_EQ(missions.GetCount(3), 3);
    EXPECT_EQ(missions.GetCount(4), 1);  // a weekly goal
    // The count is not cut off at the goal of 10; the surplus stays for further claims.
    missions.UpdateMission(MissionType::Spend_Item, 1001, 25);
    EXPECT_EQ(missions.GetCount(5), 25);
    EXPECT_EQ(missions.GetCount(2), 0);  // repeat rows never cascade
    // Both rows of mission 7 match and each adds 1 to the shared slot, so a single report counts
    // 2.
    missions.UpdateMission(MissionType::Hero_Lv_Up, 9, 1);
    EXPECT_EQ(missions.GetCount(7), 2);  // two rows, one slot
}

TEST_F(MissionDataTest, EveryReportRefreshesAndWritesAtOnce) {
    MissionData& missions = Missions();
    // The forward, popup refresh, alert and write do not depend on a match, since the newbie event
    // may have a mission for a type that this table lacks.
    missions.UpdateMission(MissionType::Roulette, 0, 1);  // matches no row
    EXPECT_EQ(tableFeedback.newbie.size(), 1u);
    EXPECT_EQ(tableFeedback.missionPopupRefreshes, 1);
    EXPECT_EQ(tableFeedback.missionAlerts, 1);
    ASSERT_EQ(saves.writes.size(), 1u);
    EXPECT_EQ(saves.writes[0].table, "MissionData");
}

TEST_F(MissionDataTest, ClaimsAndUnknownIds) {
    MissionData& missions = Missions();
    missions.UpdateMission(MissionType::Spend_Item, 1001, 25);
    // Two claims at goal 10 take 20 from 25. Use lowers the count and leaves the other 5 towards
    // the next claim.
    missions.Use(5, 2 * 10);
    EXPECT_EQ(missions.GetCount(5), 5);
    // Mission 1 still has a count of 0 here: Receive only marks the claim and does not compare the
    // count with the goal.
    missions.Receive(1);
    missions.Receive(5);
    EXPECT_TRUE(missions.IsReceive(1));
    EXPECT_EQ(missions.GetCount(404), 0);
    EXPECT_FALSE(missions.IsReceive(404));
    // Unknown ids are ignored and must not add a slot, which the size check below confirms.
    missions.Receive(404);
    missions.Use(404, 1);
    EXPECT_EQ(missions.Counts.size(), 6u);

    // None selects all categories. The list has one entry per table row in table order, so mission
    // 7 appears twice and index 4 is mission 5.
    const auto all = missions.GetMissionDatas(MissionCategory::None);
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[4].id, 5);
    EXPECT_FALSE(all[4].receive);  // a repeat row never reads as claimed
    EXPECT_TRUE(all[0].receive);
    EXPECT_EQ(missions.GetMissionDatas(MissionCategory::Weekly).size(), 2u);
    EXPECT_EQ(missions.GetMissionDatas(MissionCategory::Weekly)[0].currentPopupCategory,
              MissionCategory::Weekly);
}

TEST_F(MissionDataTest, DailyAndWeeklyResetsFollowTheClock) {
    MissionData& missions = Missions();
    missions.UpdateMission(MissionType::Stage_Clear, 0, 2);
    missions.UpdateMission(MissionType::Box_Open, 77, 1);
    missions.UpdateMission(MissionType::Spend_Item, 1001, 4);
    missions.Receive(1);
    // The reports and the claim above have saved already, so the checks below compare against this
    // starting count.
    const int savesBefore = saves.saveCalls;

    missions.UpdateData();  // the same day: nothing
    EXPECT_EQ(saves.saveCalls, savesBefore);
    now = engine::DateTime(2026, 12, 15, 9, 0, 0);  // the clock went back
    missions.UpdateData();
    EXPECT_EQ(missions.GetCount(1), 2);

    // Only fourteen hours after the starting time, so the change of calendar date decides, not a
    // full day gone by.
    now = engine::DateTime(2026, 12, 17, 0, 0, 1);  // Thursday: daily only
    missions.UpdateData();
    EXPECT_EQ(missions.GetCount(1), 0);
    EXPECT_FALSE(missions.IsReceive(1));
    EXPECT_EQ(missions.GetCount(3), 1);
    EXPECT_EQ(missions.GetCount(5), 4);
    EXPECT_EQ(missions.LastDate, "2026-12-17 00:00:01");
    EXPECT_EQ(saves.saveCalls, savesBefore + 1);

    // Thursday the 17th to Monday the 21st crosses into a new week, which clears mission 3 as
    // well.
    now = engine::DateTime(2026, 12, 21, 8, 0, 0);  // Monday: a new week too
    missions.UpdateData();
    EXPECT_EQ(missions.GetCount(3), 0);
    EXPECT_EQ(missions.GetCount(5), 4);  // repeat rows are never reset
}

TEST_F(MissionDataTest, TutorialProgressOnlyMovesForward) {
    MissionData& missions = Missions();
    EXPECT_TRUE(missions.IsClearGuide(0));
    EXPECT_FALSE(missions.IsClearGuide(1));
    missions.CompleteCurrentGuide();
    EXPECT_TRUE(saves.writes.empty());  // in memory only
    // Claiming guide 1 moves guideIdx to 1, clears the completion flag and writes the row.
    missions.ReceiveGuide(1);
    EXPECT_EQ(missions.guideIdx, 1);
    EXPECT_FALSE(missions.isCurrentGuideComplete);
    EXPECT_EQ(feedback.contentUpdates, 1);
    ASSERT_EQ(saves.writes.size(), 1u);
    EXPECT_FALSE(missions.IsClearGuideAll());
    missions.CompleteCurrentGuide();
    // This row was written by ReceiveGuide, before the second CompleteCurrentGuide, so it holds
    // the flag as false.
    const std::string lastWritten = saves.writes.back().row.dump();
    EXPECT_FALSE(Missions(lastWritten).isCurrentGuideComplete);  // lost with a restart before any save

    MissionData& again = Missions(lastWritten);
    again.SkipGuide();
    EXPECT_TRUE(again.IsClearGuideAll());
    // 3 is the last guide id in the chart, so progress alone counts as finished even without the
    // skip flag.
    again.guideIdx = 3;
    again.isSkipGuide = false;
    EXPECT_TRUE(again.IsClearGuideAll());
}

TEST_F(MissionDataTest, MissionsAddedToTheTableGetASlotAtLoad) {
    MissionData& missions = Missions();
    missions.UpdateMission(MissionType::Stage_Clear, 0, 3);
    // The row is taken while the chart has no mission 8, so it stores six slots; the reload has to
    // add the seventh and keep the old counts.
    const std::string raw = Stored(missions);
    LoadMissions(true);
    MissionData& again = Missions(raw);
    EXPECT_EQ(again.Ids.back(), 8);
    EXPECT_EQ(again.GetCount(1), 3);
    // Mission 8 is a daily row with goal 1, so its new slot also takes part in the cascade.
    // Mission 1 stands at 3 of 5 and adds nothing to mission 2.
    again.UpdateMission(MissionType::Ad_Watch, 0, 1);
    EXPECT_EQ(again.GetCount(8), 1);
    EXPECT_EQ(again.GetCount(2), 1);
}

}  // namespace
