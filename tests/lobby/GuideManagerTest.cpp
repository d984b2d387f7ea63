// The tutorial's place: the current guide mission's type, its steps and their completion, and the start
// from the player's mission table.
#include "lobby/GuideManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "support/WorldFixture.h"

namespace {

// Runs a tutorial manager against a guide chart of two rows and a player's mission table, both
// held by the fixture's store. SetUp loads them, and each test then makes its own manager and
// drives it by its index and steps or by the table's fields. The step count to reach comes from
// the chart, while completion is written to the shared MissionData, so the tests look at both
// sides.
class GuideManagerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        nlohmann::json rows = nlohmann::json::array();
        // Row 0 is Stage_Clear with 3 steps, row 1 is Box_Open with 2; the indexes and step counts
        // in the tests rest on this order.
        for (const auto& [type, steps] : {std::pair{"Stage_Clear", "3"}, std::pair{"Box_Open", "2"}})
            rows.push_back({{"mission_type", {{"S", type}}}, {"step", {{"S", steps}}}});
        ASSERT_TRUE(store.LoadChart("GuideMission", nlohmann::json{{"rows", rows}}.dump()));
        // An empty row text must still give a usable table, as the null check below demands.
        ASSERT_TRUE(store.LoadTable("MissionData", ""));
        missions = store.GetTable<MissionData>();
        ASSERT_NE(missions, nullptr);
    }
    GuideManager* Guide() { return engine::GameObject::Create("guide")->AddComponent<GuideManager>(); }

    DataManager store;
    MissionData* missions = nullptr;
};

TEST_F(GuideManagerTest, TheMissionTypeIsTheCurrentRowsUntilTheTutorialIsClear) {
    GuideManager* guide = Guide();
    guide->UpdateMission();
    EXPECT_EQ(guide->currentMissionType(), MissionType::Stage_Clear);
    guide->currentIdx = 1;
    EXPECT_EQ(guide->currentMissionType(), MissionType::Box_Open);
    // With two rows, index 2 is one past the end and must read as None.
    guide->currentIdx = 2;
    EXPECT_EQ(guide->currentMissionType(), MissionType::None);
    guide->currentIdx = 0;
    missions->isSkipGuide = true;
    EXPECT_EQ(guide->currentMissionType(), MissionType::None);
    missions->isSkipGuide = false;
    // The manager's own index is still 0 here; the player's guideIdx past the last row is enough
    // to end the tutorial.
    missions->guideIdx = 2;
    EXPECT_EQ(guide->currentMissionType(), MissionType::None);
}

TEST_F(GuideManagerTest, ReachingTheRowsStepCountCompletesTheGuideMission) {
    GuideManager* guide = Guide();
    guide->NextStep();
    guide->NextStep();
    EXPECT_EQ(guide->currentStep, 2);
    EXPECT_FALSE(missions->isCurrentGuideComplete);
    guide->NextStep();
    EXPECT_EQ(guide->currentStep, 3);
    EXPECT_TRUE(missions->isCurrentGuideComplete);
    // The counter is not capped.
    guide->NextStep();
    EXPECT_EQ(guide->currentStep, 4);
}

TEST_F(GuideManagerTest, SetStepJumpsWithTheSameCompletionTest) {
    GuideManager* guide = Guide();
    guide->SetStep(1);
    EXPECT_FALSE(missions->isCurrentGuideComplete);
    // The row needs 3 steps, so 5 shows that completion asks for at least the count, not for an
    // exact match.
    guide->SetStep(5);
    EXPECT_EQ(guide->currentStep, 5);
    EXPECT_TRUE(missions->isCurrentGuideComplete);
}

TEST_F(GuideManagerTest, AStartTakesThePlayersGuideMissionAndAWaitingRewardsLastStep) {
    struct Case {
        int guideIdx;
        bool complete;
        int step;
    };
    // A waiting reward starts one step short of the row's count: row 1 gives 2 - 1 = 1, row 0
    // gives 3 - 1 = 2. Without one the step starts at 0.
    for (const Case& c : {Case{1, false, 0}, Case{1, true, 1}, Case{0, true, 2}}) {
        missions->guideIdx = c.guideIdx;
        missions->isCurrentGuideComplete = c.complete;
        GuideManager* guide = Guide();
        guide->UpdateMission();
        EXPECT_TRUE(guide->isInit);
        EXPECT_EQ(guide->currentIdx, c.guideIdx);
        EXPECT_EQ(guide->currentStep, c.step) << c.guideIdx << c.complete;
        // The old manager is removed before the next case makes its own.
        engine::GameObject::Destroy(guide->gameObject());
        Frames(1);
    }
}

TEST_F(GuideManagerTest, WithoutTheTablesThereIsNoTutorialToRun) {
    store.DeleteChart("GuideMission");
    GuideManager* guide = Guide();
    EXPECT_EQ(guide->currentMissionType(), MissionType::None);
    guide->NextStep();
    // With no row there is no count to reach: the step still advances, but nothing completes.
    EXPECT_EQ(guide->currentStep, 1);
    EXPECT_FALSE(missions->isCurrentGuideComplete);
}

}  // namespace
