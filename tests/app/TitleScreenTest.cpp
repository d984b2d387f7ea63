// The title screen of the composed game driven as a player would: the developer panel's server tabs and
// test id, the loading progress, and the hand-over to the lobby through the consent popup on a first start
// only.
#include "core/TitleManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/CoreScenes.h"
#include "app/GameWorldTest.h"
#include "backend/BackendManager.h"
#include "core/CustomSceneManager.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FrameRenderer.h"
#include "lobby/MainManager.h"
#include "popups/PopupTerms.h"
#include "service/LocalService.h"
#include "support/Screenshots.h"
#include "support/ui/UiTestKit.h"

namespace {

// Fixture for the title tests. A test may call StartGame several times in the same world, so
// stored settings, open popups and service state carry over from one round to the next, and the
// tests that loop over cases reset what matters to them.
class TitleScreenTest : public app_test::GameWorldTest {
protected:
    // The text dictionary is shared by every world: the title's built-in texts leave with the test.
    void TearDown() override {
        // The entries and the initialised flag are reset together, so the next test does not find
        // an empty dictionary that still counts as initialised.
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }
    // A failed ASSERT here returns from this helper alone, not from the test that called it.
    void StartGame() {
        app::GameLinks::RegisterContent();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(CoreScenes::kTitle));
        Frames(2);
        // Fetched after the load, so the pointer belongs to the scene just loaded and not to the
        // title of an earlier round.
        title = TitleManager::Instance();
        ASSERT_NE(title, nullptr);
    }
    // Every sprite on the screen is a picture; a screenshot for a look, written only when a folder is given.
    void Shot(const std::string& name) {
        // This check runs on each call, whether or not a screenshot folder is given, so a Shot in
        // a test is an assertion as well as a picture.
        EXPECT_THAT(testing_support::PanelsDrawn(world), testing::IsEmpty()) << name;
        if (std::getenv("KESTRAVA_SCREENSHOTS") || std::getenv("KESTRAVA_SCREENSHOT_DIR")) {
            EXPECT_TRUE(kit.Screenshot(testing_support::ScreenshotPath(name + ".png")));
        }
    }

    // Frames until the condition holds, within a budget far above what the start-up needs.
    template <typename Condition>
    bool RunUntil(Condition condition, int frames = 600) {
        // The condition is tested before each frame, so one that already holds costs no frames.
        // The test after the loop catches one that turned true on the last frame. It is therefore
        // evaluated once more after it has held, and must give the same answer twice.
        for (int i = 0; i < frames && !condition(); ++i)
            Frames(1);
        return condition();
    }

    // Null until StartGame has run. The object belongs to the title scene, so the pointer must not
    // be used after the hand-over to the lobby.
    TitleManager* title = nullptr;
    // Built on the world of the base class, which is constructed before this member and destroyed
    // after it.
    testing_support::UiTestKit kit{world};
};

TEST_F(TitleScreenTest, TheTitleShowsItsVersionAndTheDeveloperPanel) {
    StartGame();
    EXPECT_TRUE(kit.IsTextOnScreen("Version " + engine::Application::version()));
    EXPECT_TRUE(kit.IsTextOnScreen(TextManager::Get("Kestrava/Title")));
    // Guards the check above, which would also pass if the lookup gave back the bare key and the
    // screen showed that same key.
    EXPECT_NE(TextManager::Get("Kestrava/Title"), "Kestrava/Title");
    ASSERT_NE(kit.FindByName("DevPanel"), nullptr);
    EXPECT_FALSE(PopupManager::Instance()->isBlocked());
    EXPECT_EQ(CustomSceneManager::Instance()->currentScene, CustomSceneManager::Scene::Title);
    // With no stored choice the Test server is selected and stored.
    EXPECT_EQ(GameManager::Instance()->serverType, GameManager::ServerType::Test);
    // The stored number stands for the tab: 1 is Dev, 2 is Test and 3 is Live, as this test and
    // the next one show.
    EXPECT_EQ(engine::Settings::GetInt("LAST_CONNECT_SERVER"), 2);
    Shot("title");
}

TEST_F(TitleScreenTest, TheServerTabIsRememberedAcrossStarts) {
    // Stored before the start, because the title picks its server from this setting while it
    // loads.
    engine::Settings::SetInt("LAST_CONNECT_SERVER", 1);
    StartGame();
    EXPECT_EQ(GameManager::Instance()->serverType, GameManager::ServerType::Dev);
    // The click on the tab alone both switches the server and stores the choice; DevConfirm is not
    // needed for it.
    ASSERT_TRUE(kit.Click("ServerLive"));
    EXPECT_EQ(GameManager::Instance()->serverType, GameManager::ServerType::Live);
    EXPECT_EQ(engine::Settings::GetInt("LAST_CONNECT_SERVER"), 3);
}

TEST_F(TitleScreenTest, ConfirmingTheDeveloperStepHandsOverTheTestId) {
    struct Case {
        const char* typed;
        const char* testId;
    };
    for (const Case& c : {Case{"tester01", "tester01"}, Case{"ID", ""}, Case{"", ""}}) {
        title = nullptr;
        StartGame();
        // The rounds share one world, so popups left by the previous round are closed before they
        // can get in the way of the clicks.
        PopupManager::Instance()->CloseAll();
        // With no text to type the input field is left as the scene made it, and the confirm is
        // tried on an untouched field.
        if (*c.typed) {
            ASSERT_TRUE(kit.Type("TestLoginID", c.typed));
        }
        ASSERT_TRUE(kit.Click("DevConfirm"));
        EXPECT_EQ(GameManager::Instance()->testId, c.testId) << c.typed;
        EXPECT_EQ(kit.FindByName("DevPanel"), nullptr);
        EXPECT_EQ(title->TitleAnimation(), "start");
    }
}

TEST_F(TitleScreenTest, TheTitleArtPlaysStartOnceThenLoopsPlayInTheLanguagesSkin) {
    // The locale is stored as the number of its enum value and has to be in place before the
    // start, when the title chooses its skin.
    engine::Settings::SetInt("LOCALE", static_cast<int>(Locale::KOR));
    StartGame();
    ASSERT_NE(title->titleSkeleton.get(), nullptr);
    EXPECT_EQ(title->TitleSkin(), "KR");
    EXPECT_EQ(title->TitleAnimation(), "");
    ASSERT_TRUE(kit.Click("DevConfirm"));
    EXPECT_EQ(title->TitleAnimation(), "start");
    Frames(120);  // past the end of "start"
    EXPECT_EQ(title->TitleAnimation(), "play");
    // The name alone would also fit a single run of "play"; the loop flag of the entry on track 0
    // shows that it repeats.
    EXPECT_TRUE(title->titleSkeleton->state()->GetCurrent(0)->loop());
    // A language without its own artwork shows the English one.
    title->SetLocale(Locale::PT);
    EXPECT_EQ(title->TitleSkin(), "EN");
}

TEST_F(TitleScreenTest, TheTitleArtIsDrawn) {
    StartGame();
    // Renders the world as it stands into a fresh device and returns the pixels. No frames are run
    // between the two renderings, so a difference comes from hiding the art and not from an
    // animation moving on.
    auto frame = [&] {
        engine::SoftwareRenderDevice device;
        engine::FrameRenderer::Render(world, device);
        return device.image().pixels();
    };
    const auto withArt = frame();
    title->titleSkeleton->gameObject()->SetActive(false);
    EXPECT_NE(frame(), withArt);
    title->titleSkeleton->gameObject()->SetActive(true);
}

TEST_F(TitleScreenTest, ProgressShowsStepsOfTheTotal) {
    StartGame();
    // Sets the total to 4 and the count to 0. Three steps of 1 then give "3 / 4" and a bar filled
    // to 3 / 4 = 0.75.
    title->ResetProgress(4);
    EXPECT_TRUE(kit.IsTextOnScreen("0 / 4"));
    for (int i = 0; i < 3; ++i)
        title->StepProgress(1);
    EXPECT_TRUE(kit.IsTextOnScreen("3 / 4"));
    EXPECT_FLOAT_EQ(title->progressImage->fillAmount(), 0.75f);
}

TEST_F(TitleScreenTest, AFirstStartGoesThroughTheConsentPopupToTheLobby) {
    StartGame();
    ASSERT_TRUE(kit.Click("DevConfirm"));
    // Nothing is cached on a first start: the game tables are downloaded after one question.
    PopupMessage& box = PopupManager::Instance()->messageBox();
    ASSERT_TRUE(RunUntil([&] { return box.isShown(); }));
    EXPECT_EQ(box.title(), TextManager::Get("MainTitle/AdditionDownload/Name"));
    Shot("download");
    ASSERT_TRUE(kit.Click("Confirm"));
    ASSERT_TRUE(RunUntil([] { return PopupManager::Instance()->GetCurrentPopup<PopupTerms>() != nullptr; }));
    BackendManager* backend = BackendManager::Instance();
    // The consent popup comes after the login and the table loading, so by now the backend is
    // complete, the player has an id and the progress has reached its total.
    EXPECT_EQ(backend->state, BackendManager::STATE::COMPLETE);
    EXPECT_FALSE(backend->gamerId.empty());
    // Without this the next check would also pass on 0 of 0, when no step was counted at all.
    EXPECT_GT(title->progressTotal, 0);
    EXPECT_EQ(title->progressCount, title->progressTotal);
    EXPECT_NE(DataManager::Current()->GetBuiltTable("PlayerData"), nullptr);
    Shot("consent");
    // Closing without the consents keeps the popup and says why.
    ASSERT_TRUE(kit.Click("Close"));
    EXPECT_NE(PopupManager::Instance()->GetCurrentPopup<PopupTerms>(), nullptr);
    EXPECT_EQ(PopupManager::Instance()->currentSimpleMessages(),
              std::vector<std::string>{TextManager::Get(PopupTerms::kRequiredToast)});
    ASSERT_TRUE(kit.Click("AcceptAll"));
    // Both consents are stored as exactly 1, the value LoadComplete looks for when it decides
    // whether to ask again.
    EXPECT_EQ(engine::Settings::GetInt("ACCEPT_TERMS"), 1);
    EXPECT_EQ(engine::Settings::GetInt("ACCEPT_PRIVACY"), 1);
    Frames(90);
    EXPECT_EQ(CustomSceneManager::Instance()->currentScene, CustomSceneManager::Scene::Main);
    EXPECT_TRUE(MainManager::HasInstance());
    // The title scene is gone from here on, so the rest of the test works with the store and
    // leaves the title pointer alone.
    EXPECT_FALSE(TitleManager::HasInstance());
    EXPECT_FALSE(PopupManager::Instance()->isBlocked());
    Shot("lobby");
    // The game's data store pays and credits costs through the player tables.
    DataManager* store = DataManager::Current();
    ASSERT_EQ(store, &Store());
    CoinData* coins = store->GetTable<CoinData>();
    ASSERT_NE(coins, nullptr);
    // The balance is read first and the checks are relative to it: a credit of 25 gives gold + 25,
    // and paying 10 of that leaves gold + 15.
    const int gold = coins->GetValue(ItemType::Gold);
    store->ChargeCost(CostItem::Data(ItemType::Gold, 25), true);
    EXPECT_EQ(coins->GetValue(ItemType::Gold), gold + 25);
    ASSERT_TRUE(store->UseCost(CostItem::Data(ItemType::Gold, 10)));
    EXPECT_EQ(coins->GetValue(ItemType::Gold), gold + 15);
}

// The boxes the start-up shows on the title, as a player meets them.
TEST_F(TitleScreenTest, OfflineTheNetworkBoxAsksToRetryUntilTheNetworkIsBack) {
    StartGame();
    // Taken offline after the title has loaded but before the confirm, so the start-up behind the
    // confirm is what meets the missing network.
    world.application().SetInternetReachability(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(kit.Click("DevConfirm"));
    PopupMessage& box = PopupManager::Instance()->messageBox();
    ASSERT_TRUE(RunUntil([&] { return box.isShown(); }));
    EXPECT_EQ(box.title(), TextManager::Get("Popup/SystemMsg/Network_Error/Title"));
    EXPECT_TRUE(kit.IsTextOnScreen(TextManager::Get("Popup/SystemMsg/Network_Error/Desc")));
    EXPECT_EQ(kit.TextOf("Confirm"), TextManager::Get("Popup/SystemMsg/Network_Error/Btn/Retry"));
    Shot("network-retry");
    ASSERT_TRUE(kit.Click("Confirm"));
    Frames(2);
    EXPECT_TRUE(box.isShown()) << "still offline: the box again";
    EXPECT_EQ(kit.TextOf("Confirm"), TextManager::Get("Popup/SystemMsg/Network_Error/Btn/Retry"));
    // The retry box is still open here; the network returns first, so that this click on Retry
    // finds it.
    world.application().SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(kit.Click("Confirm"));
    // Back online the start-up goes on, to the download question on a first start.
    ASSERT_TRUE(RunUntil([&] { return box.isShown(); }));
    // Both questions use the same box object, so its title tells which one is showing, and the
    // button label must have been set anew.
    EXPECT_EQ(box.title(), TextManager::Get("MainTitle/AdditionDownload/Name"));
    EXPECT_EQ(kit.TextOf("Confirm"), TextManager::Get("Popup/Message/Btn/Ok"))
        << "the Retry label was the box's";
}

TEST_F(TitleScreenTest, AServiceUnderMaintenanceShowsItsWindowAndAnOlderAppTheUpdate) {
    struct Case {
        const char* shot;
        int status;
        const char* version;
    };
    const Case cases[] = {{"maintenance", 2, nullptr}, {"update", 0, "99.0.0"}};
    for (const Case& c : cases) {
        title = nullptr;
        StartGame();
        PopupManager::Instance()->CloseAll();
        // Puts the backend back to its initial state, so that the second round goes through the
        // service checks like the first.
        BackendManager::Instance()->state = BackendManager::STATE::NONE;
        // A fixed date and time keeps the round independent of the day on which the test runs.
        GameManager::Instance()->dateTime = engine::DateTime(2026, 12, 27, 10, 30, 0);
        const std::string maintenance = TextManager::Get("Popup/SystemMsg/Server_Maintenance/Desc");
        auto& service = static_cast<service::LocalService&>(BackendManager::Instance()->Client());
        // Status, notice and version are set before the confirm, because the start-up behind it is
        // what reads them.
        service.Server().SetServerStatus(c.status);
        service.Server().SetTempNotice(R"({"isUse": true, "contents": "04:00|06:00"})");
        if (c.version)
            service.Server().SetLatestVersion({{"version", c.version}, {"type", 1}});
        ASSERT_TRUE(kit.Click("DevConfirm"));
        PopupMessage& box = PopupManager::Instance()->messageBox();
        ASSERT_TRUE(RunUntil([&] { return box.isShown(); })) << c.shot;
        // Both cases share this title, so the message below is what tells maintenance from an
        // update.
        EXPECT_EQ(box.title(), TextManager::Get("Popup/SystemMsg/Server_Maintenance/Title")) << c.shot;
        if (c.status != 0) {
            // The window is the notice's UTC+9 times on the game clock: two times of day joined by '~'.
            const std::string text = box.message();
            // A search backwards from position 0 can match only at the start, so this means
            // "begins with".
            ASSERT_EQ(text.rfind(maintenance + "\n", 0), 0u) << text;
            const std::string window = text.substr(maintenance.size() + 1);
            // Only the shape is checked, as the hours depend on the time zone: five characters,
            // '~' at index 5 and five more, as in 04:00~06:00, make 11.
            EXPECT_EQ(window.size(), 11u) << window;
            EXPECT_EQ(window.find('~'), 5u) << window;
        } else {
            EXPECT_EQ(box.message(), TextManager::Get("MainTitle/AppUpgate/Desc/Recommended_Update"));
        }
        Shot(c.shot);
        // Its only button leaves the game.
        ASSERT_TRUE(kit.Click("Confirm"));
        EXPECT_TRUE(engine::Application::isQuitRequested()) << c.shot;
        // The quit is only a request and the world runs on, so it is cleared; otherwise the next
        // round would find it already set and its check would prove nothing.
        world.application().ClearQuitRequest();
        service.Server().SetServerStatus(0);
        service.Server().SetLatestVersion({{"version", engine::Application::version()}, {"type", 1}});
    }
}

TEST_F(TitleScreenTest, LoadCompleteAsksUnlessBothConsentsAreExactlyOne) {
    struct Case {
        int terms, privacy;
        bool asks;
    };
    // The pair 1 and 2 shows that a consent counts only when it equals 1, not whenever it is
    // non-zero.
    for (const Case& c : {Case{1, 1, false}, Case{1, 0, true}, Case{0, 1, true}, Case{1, 2, true}}) {
        engine::Settings::SetInt("ACCEPT_TERMS", c.terms);
        engine::Settings::SetInt("ACCEPT_PRIVACY", c.privacy);
        StartGame();
        PopupManager::Instance()->CloseAll();
        // Called directly, which skips the login and the download and tests the decision alone.
        title->LoadComplete();
        Frames(2);
        EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup<PopupTerms>() != nullptr, c.asks)
            << c.terms << c.privacy;
        // The two outcomes exclude each other: either the popup is open and the title stays, or
        // the lobby is already loading.
        EXPECT_EQ(CustomSceneManager::Instance()->isLoadingScene, !c.asks) << c.terms << c.privacy;
        // Gives a scene change begun in this round time to finish before the next round loads the
        // title again.
        Frames(90);
    }
}

TEST_F(TitleScreenTest, TheScreensAreLegibleWithPlaceholderArt) {
    StartGame();
    PopupManager* popups = PopupManager::Instance();
    // Two toasts and a message box are raised in the same frame, so the later toast has to show
    // beside both the earlier one and the box.
    popups->SimpleMessage("Saved");
    popups->SimpleMessage("Sold");
    popups->Message("Notice", "Please Check Device Online", true, nullptr);
    Frames(20);
    EXPECT_TRUE(kit.IsTextOnScreen("Please Check Device Online"));
    EXPECT_TRUE(kit.IsTextOnScreen("Sold"));
    Shot("message-and-toasts");
}

}  // namespace
