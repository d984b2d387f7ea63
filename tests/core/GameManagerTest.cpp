// The start-up manager: creation sequence, per-frame order, back key, pause and resume, log hook.
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

#include "core/AttributionService.h"
#include "core/CoreWorldTest.h"
#include "core/FakeCoreLinks.h"
#include "core/GameLookups.h"
#include "core/PopupManager.h"
#include "core/SafeArea.h"
#include "core/TextManager.h"
#include "core/TitleManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"

namespace {

// Runs the start-up manager inside a headless engine world and checks what it does to its
// surroundings. The manager comes to life on the first Manager() call, so a test first prepares
// whatever creation reads, then drives frames, key presses or focus, pause and quit events through
// the world. Outgoing calls land in the fake links, whose counters and hooks the tests compare,
// while popups, settings and screen state are read back directly. The last test needs no world and
// feeds server files straight to the configuration reader.
class GameManagerTest : public core_test::CoreWorldTest {
protected:
    // Registers the template but creates nothing, so that a test can still arrange settings,
    // widgets or the input object before the manager exists.
    void SetUp() override { GameManager::RegisterTemplate(); }

    // The first call in a test builds the manager with all its creation effects; later calls
    // return the same one. A bare Manager() statement in a test is therefore the start-up step
    // itself.
    GameManager* Manager() { return GameManager::Instance(); }

    // Puts the component on a new object of its own. The tests use it for TitleManager, whose
    // presence alone changes how the manager treats the guide and the back key.
    template <typename T>
    T* Add() {
        return engine::GameObject::Create("object")->AddComponent<T>();
    }

    // Searches the manager's own list and returns a reference into it, so a change made through
    // the result takes effect in the running manager. The reference holds only as long as
    // serverSettings is not resized.
    GameManager::ServerInfo& Profile(GameManager::ServerType type) {
        for (auto& info : Manager()->serverSettings) {
            if (info.serverType == type)
                return info;
        }
        // A profile absent from the shipped configuration ends the test here instead of handing
        // back a dangling or made-up entry.
        throw std::logic_error("no such profile");
    }

    // The test framework builds a new fixture for every test, so the counters start afresh and the
    // exact counts below need no reset.
    core_test::FakeCoreLinks links;
};

TEST_F(GameManagerTest, InstanceIsCreatedOnceFromItsTemplate) {
    EXPECT_FALSE(GameManager::HasInstance());
    GameManager* first = GameManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "GameManager");
    // Asking whether a manager of another scene exists creates nothing.
    const auto objects = world.objectCount();
    EXPECT_FALSE(PopupManager::HasInstance());
    EXPECT_FALSE(TitleManager::HasInstance());
    // An unchanged object count shows that the two questions above did not build their managers as
    // a side effect, which Instance() would have done.
    EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(GameManagerTest, CreationPreparesTheDevice) {
    GameManager* manager = Manager();
    // The handle of the persistent scene means that loading another scene does not take the
    // manager away.
    EXPECT_EQ(manager->gameObject()->sceneHandle(), engine::SceneManager::kDontDestroyOnLoadHandle);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::kNeverSleep);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(manager->defaultRate, 0.5625f);
    EXPECT_TRUE(AttributionService::IsStarted());
    // The profiles come from the content configuration, the credentials from the config folder.
    ASSERT_NE(manager->CurrentServer(), nullptr);
    EXPECT_EQ(manager->CurrentServer()->serverType, GameManager::ServerType::Test);
    EXPECT_FALSE(manager->CurrentServer()->signatureKey.empty());
    EXPECT_TRUE(std::filesystem::exists(engine::Paths::ConfigDir() / "service.json"));
}

TEST_F(GameManagerTest, TheUiInputGetsTheDragThreshold) {
    // The input object has to exist before the manager, because creation is the moment at which
    // the threshold is handed over.
    engine::EventSystem* input = engine::EventSystem::EnsureExists();
    Manager();
    EXPECT_EQ(input->pixelDragThreshold(), 62);  // 0.5 cm at the headless 320 dpi
}

TEST_F(GameManagerTest, DragThresholdIsTruncated) {
    // 0.5 cm at 320 dpi is 0.5 / 2.54 * 320 = 62.99 pixels, which gives 62; rounding to nearest
    // would give 63. At 160 dpi, 31.5 becomes 31, and 1 cm at 254 dpi is exactly 100, so
    // truncation must not lose a pixel there.
    EXPECT_EQ(GameManager::DragThresholdPixels(0.5f, 320.0f), 62);
    EXPECT_EQ(GameManager::DragThresholdPixels(0.5f, 160.0f), 31);
    EXPECT_EQ(GameManager::DragThresholdPixels(1.0f, 254.0f), 100);
}

TEST_F(GameManagerTest, DeletePrefsWipesStoredSettingsBeforeAnythingElse) {
    // Both keys are stored before the manager exists. The checks ask for the key and not the
    // value, since a stored 0 would look the same as a default of 0.
    engine::Settings::SetInt("LOCALE", 2);
    engine::Settings::SetInt("BGM", 0);
    // Registering under the same name takes the place of the template from SetUp, so the next
    // Instance() call builds a manager with the wipe switched on.
    engine::Templates::Register("Prefabs/GameManager", [](engine::GameObject* parent) {
        auto* object = engine::GameObject::Create("GameManager", parent);
        GameManager::Configuration configuration;
        configuration.deletePrefs = true;
        object->AddComponent<GameManager>()->Configure(configuration);
        return object;
    });
    Manager();
    EXPECT_FALSE(engine::Settings::HasKey("LOCALE"));
    EXPECT_FALSE(engine::Settings::HasKey("BGM"));
}

// The manager starts without a known safe area, so the first frame differs from it and triggers
// one full refit. After that an update needs a real change: three idle frames add nothing, and the
// new area adds exactly one.
TEST_F(GameManagerTest, FirstFrameCountsAsSafeAreaChange) {
    auto* popups = PopupManager::Instance();
    popups->referenceResolution = {720.0f, 1600.0f};  // narrower than the 1080 x 1920 screen
    links.hasGuide = true;
    Manager();
    Frames(1);
    EXPECT_EQ(links.resolutionUpdates, 1);
    EXPECT_EQ(links.guideUpdates, 1);
    EXPECT_FLOAT_EQ(popups->matchWidthOrHeight(), 1.0f);
    Frames(3);
    EXPECT_EQ(links.resolutionUpdates, 1);
    engine::Screen::SetSafeArea({0, 80, 1080, 1800});
    Frames(1);
    EXPECT_EQ(links.resolutionUpdates, 2);
    EXPECT_EQ(links.guideUpdates, 2);
}

TEST_F(GameManagerTest, SafeAreasOnScreenFollowASafeAreaChange) {
    auto* area = engine::GameObject::CreateUI("Safe")->AddComponent<SafeArea>();
    Manager();
    Frames(1);
    // The area starts 96 pixels up and is 1728 high on a 1920 pixel screen, so the anchors become
    // 96 / 1920 = 0.05 and (96 + 1728) / 1920 = 0.95.
    engine::Screen::SetSafeArea({0, 96, 1080, 1728});
    Frames(1);
    EXPECT_FLOAT_EQ(area->rectTransform()->anchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(area->rectTransform()->anchorMax().y, 0.95f);
}

// The battle camera hears of a change first, before the safe-area widgets and the popup canvas are
// refitted; the tutorial last, once everything else has its new place.
TEST_F(GameManagerTest, ASafeAreaChangeReachesTheBattleFirstAndTheTutorialLast) {
    auto* area = engine::GameObject::CreateUI("Safe")->AddComponent<SafeArea>();
    auto* popups = PopupManager::Instance();
    links.hasGuide = true;
    Manager();
    Frames(1);
    // Set after the first frame, so the canvas still carries its old fit until the next safe-area
    // change. That difference is what tells before from after in the hooks.
    popups->referenceResolution = {720.0f, 1600.0f};  // the next fit matches height
    // Both values start at -1, which none of the expected results equals, so a hook that did not
    // run fails the checks.
    struct Seen {
        float anchorY = -1;
        float match = -1;
    };
    Seen atBattle, atGuide;
    auto look = [&](Seen& seen) {
        seen.anchorY = area->rectTransform()->anchorMin().y;
        seen.match = popups->matchWidthOrHeight();
    };
    // The hooks are attached after the first frame and so record the second change alone. They
    // refer to locals of this test, so no frame may run them once the body has ended.
    links.onResolutionUpdate = [&] { look(atBattle); };
    links.onGuideUpdate = [&] { look(atGuide); };
    const float matchBefore = popups->matchWidthOrHeight();
    engine::Screen::SetSafeArea({0, 96, 1080, 1728});
    Frames(1);
    EXPECT_FLOAT_EQ(atBattle.anchorY, 0.0f);  // the widgets still where they were
    EXPECT_FLOAT_EQ(atBattle.match, matchBefore);
    EXPECT_FLOAT_EQ(atGuide.anchorY, 0.05f);
    EXPECT_FLOAT_EQ(atGuide.match, 1.0f);
}

TEST_F(GameManagerTest, TheStartUpObjectReadsTheLookUpTablesAndTheyEndWithIt) {
    Manager();
    EXPECT_TRUE(Manager()->lookupsLoaded);
    EXPECT_FALSE(GameLookups::GetGradeFrame(7).empty());
    EXPECT_FALSE(GameLookups::GetCharacterAttributeSprite(CharacterAttribute::Red).empty());
    EXPECT_NE(GameLookups::GetGradeColor(1), GameLookups::GetGradeColor(7));
    // The tables belong to the manager's lifetime. The check comes one frame after Destroy, and a
    // lookup then answers with an empty name instead of failing.
    engine::GameObject::Destroy(Manager()->gameObject());
    Frames(1);
    EXPECT_TRUE(GameLookups::GetGradeFrame(7).empty());
}

TEST_F(GameManagerTest, GuideIsNotReplacedOnTheTitle) {
    // The guide is present and the first frame counts as a safe-area change, so a title screen is
    // the one thing that keeps guideUpdates at 0 here.
    links.hasGuide = true;
    Add<TitleManager>();
    Manager();
    Frames(2);
    EXPECT_EQ(links.guideUpdates, 0);
}

TEST_F(GameManagerTest, DeltaTimeIsSmoothedTowardsTheUnscaledFrameTime) {
    GameManager* manager = Manager();
    world.Step(0.1f);
    // Each frame moves the value a tenth of the way to the frame time: from 0 towards 0.1 gives
    // 0.01, and the next frame gives 0.01 + 0.09 * 0.1 = 0.019.
    EXPECT_FLOAT_EQ(manager->deltaTime, 0.01f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(manager->deltaTime, 0.01f + (0.1f - 0.01f) * 0.1f);
}

TEST_F(GameManagerTest, ClockStepsOnlyAfterMoreThanASecondByTheWholeElapsedTime) {
    GameManager* manager = Manager();
    // Clock steps count once the player's data is loaded.
    links.state = BackendState::COMPLETE;
    // Gaining focus counts as a resume, and the resume reads the clock and sets isOnlineTime. The
    // start time is taken after it, because that reading may itself move dateTime.
    world.SendApplicationFocus(true);
    ASSERT_TRUE(manager->isOnlineTime);
    const engine::DateTime start = manager->dateTime;
    world.Step(0.4f);
    world.Step(0.4f);
    EXPECT_EQ(manager->dateTime, start);
    world.Step(0.4f);
    // The third frame brings the sum to 1.2 s, and the clock moves by all of it: 12,000,000 ticks
    // of 100 ns, not 10,000,000. The tolerance of 10,000 ticks is one millisecond and absorbs
    // float rounding.
    EXPECT_NEAR(static_cast<double>((manager->dateTime - start).Ticks()), 12'000'000.0, 10'000.0);
    const engine::DateTime afterStep = manager->dateTime;
    world.Step(0.4f);
    EXPECT_EQ(manager->dateTime, afterStep);
}

TEST_F(GameManagerTest, NoClockStepsBeforeTheClockIsRead) {
    GameManager* manager = Manager();
    const engine::DateTime start = manager->dateTime;
    // Five frames of half a second add up to 2.5 s, well past the one-second mark, yet dateTime
    // stays because no resume has read the clock.
    for (int i = 0; i < 5; ++i)
        world.Step(0.5f);
    EXPECT_EQ(manager->dateTime, start);
}

// The two flags act as latches: a pause sets isCheckPause and runs its work once, and a resume
// clears it and sets isCheckResume. The system may report one interruption through both focus and
// pause events, so without the latches tables would be written and the channel closed twice.
TEST_F(GameManagerTest, PauseAndResumeAlternate) {
    GameManager* manager = Manager();
    links.loadComplete = true;

    world.SendApplicationFocus(false);
    EXPECT_TRUE(manager->isCheckPause);
    EXPECT_EQ(links.flushes, 1);
    EXPECT_EQ(links.disconnects, 1);
    EXPECT_EQ(links.requestPauses, std::vector<bool>{true});

    // A second pause request (the pause event after the lost focus) runs nothing.
    world.SendApplicationPause(true);
    // The menu key asks for a pause too, and is held back by the same latch as the pause event
    // above.
    engine::Input::PressKey(engine::KeyCode::Menu);
    Frames(1);
    EXPECT_EQ(links.flushes, 1);
    EXPECT_EQ(links.disconnects, 1);

    world.SendApplicationFocus(true);
    EXPECT_TRUE(manager->isCheckResume);
    EXPECT_FALSE(manager->isCheckPause);
    EXPECT_EQ(links.requestPauses, (std::vector<bool>{true, false}));
    EXPECT_TRUE(manager->isOnlineTime);
    // Cleared by hand as a probe: a second resume that ran its work would set it to true again.
    manager->isOnlineTime = false;
    world.SendApplicationPause(false);
    EXPECT_FALSE(manager->isOnlineTime);  // the second resume did not read the clock again

    // The resume has released the pause latch, so the menu key alone now runs a complete pause and
    // both counters reach 2.
    engine::Input::PressKey(engine::KeyCode::Menu);
    Frames(1);
    EXPECT_TRUE(manager->isCheckPause);
    EXPECT_EQ(links.flushes, 2);
    EXPECT_EQ(links.disconnects, 2);
}

// Closing the channel does not depend on loaded data, but the table write does; otherwise a pause
// during loading could store tables that were not yet filled.
TEST_F(GameManagerTest, PauseWritesNothingBeforeThePlayersDataIsLoaded) {
    Manager();
    world.SendApplicationFocus(false);
    EXPECT_EQ(links.flushes, 0);
    EXPECT_EQ(links.disconnects, 1);
}

TEST_F(GameManagerTest, ResumeInTheLobbyChecksTheSessionAndReopensTheNoticeChannel) {
    // The lobby is recognised by the active scene, so an empty scene called Main is enough and no
    // lobby objects are needed.
    engine::SceneManager::Register(1, "Main", [] {});
    GameManager* manager = Manager();
    links.loadComplete = true;
    world.SendApplicationFocus(true);
    EXPECT_EQ(links.connects, 0) << "not in the lobby yet";
    // Releases the resume latch by hand. Without this the next focus event would be taken for a
    // repeat and the lobby checks would not run.
    manager->isCheckResume = false;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(1));
    world.SendApplicationFocus(true);
    EXPECT_EQ(links.tokenChecks, 1);
    EXPECT_EQ(links.statusChecks, 1);
    EXPECT_EQ(links.connects, 1);
    EXPECT_TRUE(manager->isOnlineTime);
}

// Quitting takes its own write path, counted in quitFlushes, and leaves the pause counter at 0.
// The instance is forgotten at once, without a frame in between.
TEST_F(GameManagerTest, QuitWritesTheTablesClosesTheChannelAndForgetsTheManager) {
    Manager();
    world.SendApplicationQuit();
    EXPECT_EQ(links.quitFlushes, 1);
    EXPECT_EQ(links.flushes, 0);
    EXPECT_EQ(links.disconnects, 1);
    EXPECT_FALSE(GameManager::HasInstance());
}

TEST_F(GameManagerTest, BackKeyIsUsedByTheMessageBoxFirst) {
    Manager();
    // With a lobby present an unhandled back key would open the exit box, so this line makes the
    // test prove that the open message box consumed the key.
    links.hasLobby = true;
    auto* popups = PopupManager::Instance();
    bool answered = false;
    popups->Message("hello", [&](bool) { answered = true; });
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(popups->messageBox().isShown());  // closed, and no exit box instead
}

TEST_F(GameManagerTest, BackKeyInTheLobbyAsksToQuit) {
    // Only the title gets a text. The description has none, and a lookup without an entry returns
    // its key, which is what the message check below expects.
    TextManager::TextData()["Popup/SystemMsg/Game_Exit/Title"] = "Quit";
    Manager();
    links.hasLobby = true;
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    auto& box = PopupManager::Instance()->messageBox();
    ASSERT_TRUE(box.isShown());
    EXPECT_TRUE(box.asksYesNo());
    EXPECT_EQ(box.title(), "Quit");
    EXPECT_EQ(box.message(), "Popup/SystemMsg/Game_Exit/Desc");
    // Answering no must leave the application running and the box reusable, so the same key press
    // opens it a second time.
    box.ClickNo();
    EXPECT_FALSE(engine::Application::isQuitRequested());
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    box.ClickYes();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    // The text table is static and outlives the fixture, so the entry is removed before other
    // tests look up texts.
    TextManager::TextData().clear();
}

TEST_F(GameManagerTest, BackKeyInBattleTogglesPause) {
    Manager();
    links.hasBattleScreen = true;
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(links.pauses, 1);
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(links.resumes, 1);
    EXPECT_EQ(links.pauses, 1);
}

TEST_F(GameManagerTest, BackKeyOnTheTitleDoesNothing) {
    Manager();
    Add<TitleManager>();
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(PopupManager::Instance()->messageBox().isShown());
    // A time scale still at 1 shows that the key did not fall through to the battle pause either.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Application::isQuitRequested());
}

TEST_F(GameManagerTest, LogHookHandlesOnlyTheProfilesKinds) {
    GameManager* manager = Manager();
    manager->serverType = GameManager::ServerType::Dev;  // errors, assertions, exceptions in a message box
    auto* popups = PopupManager::Instance();
    engine::Log::Warning("just a warning");
    EXPECT_FALSE(popups->messageBox().isShown());
    engine::Log::Error("broken table {}", 3);
    ASSERT_TRUE(popups->messageBox().isShown());
    // The hook appends a line break to the formatted text, so the comparison includes it.
    EXPECT_EQ(popups->messageBox().message(), "broken table 3\n");
    popups->messageBox().Close();

    manager->serverType = GameManager::ServerType::None;  // no profile: nothing is handled
    engine::Log::Error("ignored");
    EXPECT_FALSE(popups->messageBox().isShown());
}

TEST_F(GameManagerTest, ReportsAndToastsNeverCarrySecrets) {
    GameManager* manager = Manager();
    manager->serverType = GameManager::ServerType::Live;  // reported to the chat
    // The simple flag adds a toast to the chat report, so one log line exercises both outputs. It
    // is set through the reference, in the profile the manager is using.
    Profile(GameManager::ServerType::Live).simple = true;
    auto* popups = PopupManager::Instance();
    // Read after the switch to Live, so that it is the key of the profile in force when the line
    // is logged.
    const std::string key = manager->CurrentServer()->signatureKey;
    // Carries two kinds of secret: a value known from the profile, and an unknown one recognisable
    // only by its token= prefix. Both have to be gone from the report.
    engine::Log::Error("init failed: key {} token=abc123secret", key);
    ASSERT_EQ(links.reports.size(), 1u);
    EXPECT_EQ(links.reports[0].first, "Error");
    const std::string& report = links.reports[0].second;
    EXPECT_EQ(report.find(key), std::string::npos);
    EXPECT_EQ(report.find("abc123secret"), std::string::npos);
    // The harmless part must survive, otherwise an empty report would pass the two checks above.
    EXPECT_NE(report.find("init failed"), std::string::npos);
    ASSERT_EQ(popups->currentSimpleMessages().size(), 1u);
    EXPECT_EQ(popups->currentSimpleMessages()[0].find(key), std::string::npos);
}

// The start-up object records that it has no server configuration, so the start-up can stop with a box.
TEST_F(GameManagerTest, AMissingServerFileIsRecordedOnTheStartUpObject) {
    EXPECT_FALSE(Manager()->configurationMissing);
    EXPECT_FALSE(Manager()->serverSettings.empty());
    // Instance() would hand back the existing manager, so that one has to go before a second
    // creation can read the empty folder.
    engine::GameObject::Destroy(Manager()->gameObject());
    Frames(1);
    const std::filesystem::path shipped = engine::Paths::ContentDir();
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("kestrava-no-content-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    engine::Paths::SetContentDir(empty);
    GameManager* manager = GameManager::Instance();
    // The shipped folder is restored right after creation and before any assertion, so a failing
    // check cannot leave later tests with an empty content folder.
    engine::Paths::SetContentDir(shipped);
    std::filesystem::remove_all(empty);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->configurationMissing);
    EXPECT_TRUE(manager->serverSettings.empty());
}

// A hand-edited server file never stops the start: a member of the wrong type reads as its default.
TEST(GameManagerConfiguration, MembersOfTheWrongTypeReadAsTheirDefaults) {
    core_test::PrivateDataFolder data;
    struct Case {
        const char* text;
        bool read;
        size_t profiles;
        float dragThreshold;
        bool firstMessage;
    };
    // A wrong type inside a readable file costs that member alone: "far" leaves the threshold at
    // 0.5, and message 1 is not a boolean, so it reads false. Entries without a usable serverType
    // are dropped, so of 5, "Live" and 7 one profile remains. A list that is no array, a root that
    // is no object, or broken JSON yields no configuration at all.
    const Case cases[] = {
        {R"({"serverSettings": [{"serverType": "Dev", "message": true}]})", true, 1, 0.5f, true},
        {R"({"deletePrefs": "yes", "dragThresholdCM": "far",
             "serverSettings": [{"serverType": "Dev", "message": 1, "logType": "Error"}]})",
         true, 1, 0.5f, false},
        {R"({"dragThresholdCM": 2, "serverSettings": [{"serverType": 5}, {"serverType": "Live"}, 7]})", true,
         1, 2.0f, false},
        {R"({"serverSettings": {"serverType": "Dev"}})", false, 0, 0.0f, false},
        {R"([{"serverType": "Dev"}])", false, 0, 0.0f, false},
        {"{", false, 0, 0.0f, false},
    };
    const auto file = data.root / "servers.json";
    for (const auto& c : cases) {
        // The temporary stream truncates the previous case's text and closes at the end of the
        // statement, so the file is complete before it is loaded.
        std::ofstream(file) << c.text;
        const auto configuration = GameManager::LoadConfiguration(file);
        ASSERT_EQ(configuration.has_value(), c.read) << c.text;
        if (!configuration)
            continue;
        // The text "yes" must not count as true, because this switch wipes the stored settings at
        // start.
        EXPECT_FALSE(configuration->deletePrefs) << c.text;
        EXPECT_EQ(configuration->dragThresholdCM, c.dragThreshold) << c.text;
        // Stops the test on a wrong count, which also guards the access to the first profile on
        // the next line.
        ASSERT_EQ(configuration->serverSettings.size(), c.profiles) << c.text;
        EXPECT_EQ(configuration->serverSettings[0].message, c.firstMessage) << c.text;
    }
    EXPECT_FALSE(GameManager::LoadConfiguration(data.root / "missing.json"));
}

}  // namespace
