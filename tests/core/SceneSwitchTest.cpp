// The scene switch: one switch at a time, no scene shown while it runs, the screen cleared and blocked,
// and the tutorial's one step on a return from battle.
#include "core/CustomSceneManager.h"

#include <gtest/gtest.h>

#include "core/CoreWorldTest.h"
#include "core/FakeCoreLinks.h"
#include "core/PopupManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "engine/SceneManager.h"
#include "engine/TweenShortcuts.h"

namespace scene_test {

using Scene = CustomSceneManager::Scene;
using State = CustomSceneManager::State;

// Runs scene switches over three registered scenes that do nothing but count how often they are
// built. A switch starts inside GoScene, which changes the state and clears the screen at once,
// and then moves through fade out, loading and fade in as frames pass. The fixture loads scene 0
// before it fetches the managers, so each test starts from a loaded scene. Tests that need the
// finished switch step 90 frames, while those that look at the moment of the call check before
// stepping.
class PopupAnything : public Popup {};

class SceneSwitchTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        for (int index : {0, 1, 2})
            engine::SceneManager::Register(index, "Scene" + std::to_string(index),
                                           [this, index] { ++builds[index]; });
        // The path is written out here and has to match what the manager builds from its popup
        // path and the class name.
        engine::Templates::Register("Prefabs/Popup/PopupAnything", [](engine::GameObject* parent) {
            auto* root = ui_build::Stretched("anything", parent);
            root->AddComponent<PopupAnything>();
            return root;
        });
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
        popups = PopupManager::Instance();
        scenes = CustomSceneManager::Instance();
    }
    // Long enough for a fade out, the load, the delay and the fade in.
    void FinishSwitch() { Frames(90); }

    // Indexed by scene number; Main counts in builds[1] and Battle in builds[2].
    int builds[3] = {0, 0, 0};
    PopupManager* popups = nullptr;
    CustomSceneManager* scenes = nullptr;
};

TEST_F(SceneSwitchTest, ASecondSwitchDuringOneIsDropped) {
    // The first call starts the switch. The next two, one to the same scene and one to another,
    // are dropped and not queued: Main is built once and Battle not at all.
    scenes->GoScene(Scene::Main);
    scenes->GoScene(Scene::Main);
    scenes->GoScene(Scene::Battle);
    FinishSwitch();
    EXPECT_EQ(builds[1], 1);
    EXPECT_EQ(builds[2], 0);
    EXPECT_EQ(scenes->currentScene, Scene::Main);
    EXPECT_EQ(scenes->preScene, Scene::Title);
}

TEST_F(SceneSwitchTest, NoSceneIsShownFromTheFadeOutToTheEndOfTheFadeIn) {
    scenes->GoScene(Scene::Main);
    // State and loading flag change within the call, which is what lets a second request in the
    // same frame be refused.
    EXPECT_EQ(scenes->state, State::FadeOut);
    EXPECT_TRUE(scenes->isLoadingScene);
    std::vector<State> seen;
    for (int frame = 0; frame < 90; ++frame) {
        // Notes a state only when it differs from the last one, so the list gives the order of the
        // states whatever number of frames each takes.
        if (seen.empty() || seen.back() != scenes->state)
            seen.push_back(scenes->state);
        // Checked before the frame is stepped, so the state right after the call is covered as
        // well.
        if (scenes->state != State::None) {
            EXPECT_EQ(scenes->currentScene, Scene::NONE) << frame;
        }
        Frames(1);
    }
    EXPECT_EQ(seen, (std::vector<State>{State::FadeOut, State::Loading, State::FadeIn, State::None}));
    EXPECT_EQ(scenes->currentScene, Scene::Main);
    EXPECT_FALSE(scenes->isLoadingScene);
    // The new scene's own start-up lifts the block.
    EXPECT_TRUE(popups->isBlocked());
    EXPECT_FALSE(popups->fadeImage->gameObject()->activeSelf());
}

TEST_F(SceneSwitchTest, TheSwitchClearsPopupsToastsAndTweens) {
    popups->Open<PopupAnything>();
    Frames(2);
    popups->SimpleMessage("bye");
    float moved = 0.0f;
    int marker = 0;
    // Five seconds is far longer than the test runs, so the tween can stop only because the switch
    // ended it.
    engine::TweenShortcuts::Value(&marker, 0.0f, 1.0f, 5.0f, [&](float v) { moved = v; });
    Frames(1);
    scenes->GoScene(Scene::Main);
    EXPECT_FALSE(popups->HasPopup());
    EXPECT_TRUE(popups->currentSimpleMessages().empty());
    EXPECT_TRUE(popups->isBlocked());
    // Read after the switch has begun; ten frames later the value must be the same, so the tween
    // made no further step.
    const float atSwitch = moved;
    Frames(10);
    EXPECT_FLOAT_EQ(moved, atSwitch);
}

TEST_F(SceneSwitchTest, BattleToMainDuringTheTutorialAdvancesItOneStep) {
    DataManager store;
    nlohmann::json row = {
        {"guidemission_id", {{"S", "1"}}}, {"mission_type", {{"S", "Stage_Clear"}}}, {"step", {{"S", "9"}}}};
    ASSERT_TRUE(store.LoadChart("GuideMission", nlohmann::json{{"rows", {row}}}.dump()));
    ASSERT_TRUE(store.LoadTable("MissionData", ""));
    MissionData* missions = store.GetTable<MissionData>();
    ASSERT_NE(missions, nullptr);
    core_test::FakeCoreLinks links;
    links.hasGuide = true;

    struct Case {
        Scene from, to;
        bool finished;
        BackendState state;
        int steps;
    };
    // The first row meets all the conditions and gives one step. The others each change one thing:
    // the tutorial is finished, the direction is reversed, the backend is still in DATA, or the
    // target is Title.
    const Case cases[] = {
        {Scene::Battle, Scene::Main, false, BackendState::COMPLETE, 1},
        {Scene::Battle, Scene::Main, true, BackendState::COMPLETE, 0},
        {Scene::Main, Scene::Battle, false, BackendState::COMPLETE, 0},
        {Scene::Battle, Scene::Main, false, BackendState::DATA, 0},
        {Scene::Battle, Scene::Title, false, BackendState::COMPLETE, 0},
    };
    for (const Case& c : cases) {
        scenes->GoScene(c.from);
        FinishSwitch();
        ASSERT_EQ(scenes->currentScene, c.from);
        // Read after arriving at the starting scene, so a step made on the way there is not
        // counted.
        const int before = links.guideNextSteps;
        missions->isSkipGuide = c.finished;
        links.state = c.state;
        scenes->GoScene(c.to);
        FinishSwitch();
        EXPECT_EQ(links.guideNextSteps - before, c.steps)
            << EnumNames::ToString(c.from) << " to " << EnumNames::ToString(c.to);
        // Leaves COMPLETE, so the switch that sets up the next case runs without meeting the
        // tutorial's condition.
        links.state = BackendState::NONE;
    }
}

}  // namespace scene_test
