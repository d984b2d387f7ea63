// The composed game: each call a lower layer makes upwards reaches the subsystem that answers it (the
// pause flush and the notice channel, the back key's battle pause, the log report, the safe-area change,
// the tutorial's step on a return from battle, the day change and the language change in the lobby), and
// the data store's seams are live (cost handlers, purchase dates on the clock step, the game clock, the
// ads-free state and the analytics account).
#include "app/GameLinks.h"

#include <gtest/gtest.h>

#include "app/GameWorldTest.h"
#include "backend/BackendChatManager.h"
#include "backend/BackendManager.h"
#include "backend/BackendNotificationManager.h"
#include "backend/SendQueueManager.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/UIManager.h"
#include "core/ADManager.h"
#include "core/AnalyticsManager.h"
#include "core/CoreLoadHooks.h"
#include "core/CustomSceneManager.h"
#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "core/TitleManager.h"
#include "data/player/CoinData.h"
#include "data/player/FriendsData.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerClock.h"
#include "data/player/ShopData.h"
#include "data/tables/String.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "lobby/GuideManager.h"
#include "lobby/MainManager.h"
#include "lobby/MainPageBattle.h"
#include "service/FakeServiceClient.h"

namespace {

// Each test builds only the objects it needs, raises one event at the bottom (lost focus, a key, a
// clock step, a safe-area change) and checks the far end of the call. Where that end is a game
// class, a counting subclass takes its place and its override records the call instead of doing
// the work. Where it is the service, a FakeServiceClient gives scripted answers and keeps the
// calls and their arguments. GameManager joins the ends, and most tests bring it up through
// Manager().
class CountingGuide : public GuideManager {
public:
    void UpdateMission() override { ++updates; }
    int updates = 0;
};

// Derives from BattleManager so that the game finds it as the running battle, while the override
// replaces the camera work with a count.
class CountingBattle : public BattleManager {
public:
    void UpdateResolution() override { ++updates; }
    int updates = 0;
};

// Keeps the async flag of each write, so one comparison checks both how many writes there were and
// whether they blocked.
class CountingBackend : public BackendManager {
public:
    void TransactionTable(bool async) override { writes.push_back(async); }
    std::vector<bool> writes;
};

// Two of these stand side by side in the day-change test, which is why each keeps its own count.
class CountingPage : public MainPage {
public:
    void Refresh() override { ++refreshes; }
    int refreshes = 0;
};

// Builds the text of a chart with one row, each cell wrapped under "S": the pair {"item_id", "6"}
// becomes {"rows":[{"item_id":{"S":"6"}}]}. Numbers are passed as text too.
std::string ChartText(const std::vector<std::pair<std::string, std::string>>& cells) {
    // Started as an object, so an empty cell list gives {} instead of null.
    nlohmann::json row = nlohmann::json::object();
    for (const auto& [column, text] : cells)
        row[column] = {{"S", text}};
    return nlohmann::json{{"rows", nlohmann::json::array({row})}}.dump();
}

class GameLinksTest : public app_test::GameWorldTest {
protected:
    // Only the template is registered here, so a test can put its own objects in place before it
    // calls Manager().
    void SetUp() override { GameManager::RegisterTemplate(); }

    GameManager* Manager() { return GameManager::Instance(); }

    template <typename T>
    T* Add() {
        // Each component gets a new object of its own, so one can be added without affecting the
        // others.
        return engine::GameObject::Create("object")->AddComponent<T>();
    }

    // Hands the backend a scripted client and returns it.
    static service::FakeServiceClient* FakeClient(BackendManager* backend) {
        auto client = std::make_unique<service::FakeServiceClient>();
        // The plain pointer is taken before the move, since the unique_ptr is empty afterwards.
        // The backend owns the client, so the pointer is good only as long as the backend keeps
        // it.
        service::FakeServiceClient* fake = client.get();
        backend->SetClient(std::move(client));
        return fake;
    }
};

TEST_F(GameLinksTest, ASafeAreaChangeReachesTheBattleCameraAndTheTutorial) {
    auto* guide = Add<CountingGuide>();
    auto* battle = Add<CountingBattle>();
    Manager();
    Frames(1);
    // The first frame already reports the area once, without any change by the test, so the change
    // below has to bring both counts to 2.
    EXPECT_EQ(battle->updates, 1);
    EXPECT_EQ(guide->updates, 1);
    engine::Screen::SetSafeArea({0, 80, 1080, 1800});
    Frames(1);
    EXPECT_EQ(battle->updates, 2);
    EXPECT_EQ(guide->updates, 2);
}

// The first frame's report, which reaches the guide in the test above, must not reach it while a
// TitleManager exists.
TEST_F(GameLinksTest, TheTutorialIsNotRepresentedOnTheTitle) {
    auto* guide = Add<CountingGuide>();
    Add<TitleManager>();
    Manager();
    Frames(2);
    EXPECT_EQ(guide->updates, 0);
}

TEST_F(GameLinksTest, PauseWritesThePendingTablesAtOnceAndClosesTheChannel) {
    GameManager* manager = Manager();
    auto* backend = Add<CountingBackend>();
    backend->state = BackendState::COMPLETE;
    service::FakeServiceClient* fake = FakeClient(backend);
    // Set by hand, as no connection is made here; the pause then has an open channel to close.
    BackendNotificationManager::Instance()->isConnect = true;
    world.SendApplicationFocus(false);
    EXPECT_TRUE(manager->isCheckPause);
    // The single false means one write that was not asynchronous: the pause does not leave it to a
    // later frame.
    EXPECT_EQ(backend->writes, std::vector<bool>{false});
    EXPECT_EQ(fake->CallCount("DisconnectNotification"), 1);
}

// The pause writes, then pauses the request queue; the quit writes what is pending, the write in flight
// answered first, showing nothing, and only then stops the queue.
TEST_F(GameLinksTest, PauseAndQuitWriteBeforeTheRequestQueueStops) {
    Manager();
    BackendManager* backend = BackendManager::Instance();
    auto client = std::make_unique<service::FakeServiceClient>();
    service::FakeServiceClient* fake = client.get();
    backend->SetClient(std::move(client));
    SendQueueManager::Instance();
    // The write path needs an owner, a live token and a successful answer before its calls can be
    // counted.
    fake->SetOwnerInDate("owner");
    fake->SetAnswer("IsAccessTokenAlive", service::Result::Ok());
    fake->SetAnswer("TransactionWrite", service::Result::Ok({{"putItem", nlohmann::json::array()}}));
    backend->state = BackendState::COMPLETE;
    Store().LoadTable("FriendsData", "");
    Store().LoadTable("MissionData", "");
    UserData* friends = Store().GetTable<FriendsData>();
    UserData* missions = Store().GetTable<MissionData>();
    ASSERT_NE(friends, nullptr);
    ASSERT_NE(missions, nullptr);

    friends->SaveData(false, true);
    world.SendApplicationFocus(false);
    // The save and the pause together make one TransactionWrite, and the queue is already paused
    // when focus loss returns.
    EXPECT_EQ(fake->CallCount("TransactionWrite"), 1);
    EXPECT_TRUE(SendQueueManager::Queue().IsPaused());
    world.SendApplicationFocus(true);
    EXPECT_FALSE(SendQueueManager::Queue().IsPaused());

    friends->SaveData(true, true);    // in flight, its answer waiting for the next poll
    missions->SaveData(false, true);  // waiting for it
    // From here on a write is answered with an error, so the quit meets a failure and must still
    // keep the message box hidden.
    fake->SetAnswer("TransactionWrite", service::Result::Fail("500", "ServerErrorException", "down"));
    world.SendApplicationQuit();
    // One write from the pause, one in flight and one made by the quit add up to 3. The last one
    // carries MissionData, the table that was waiting, which shows it was sent before the queue
    // stopped.
    EXPECT_EQ(fake->CallCount("TransactionWrite"), 3);
    EXPECT_EQ(fake->LastArgs("TransactionWrite")["entries"][0]["table"], "MissionData");
    EXPECT_FALSE(PopupManager::Instance()->messageBox().isShown());
    EXPECT_FALSE(SendQueueManager::Queue().IsRunning());
}

TEST_F(GameLinksTest, ResumeInTheLobbyReopensTheNoticeChannel) {
    // The scene's builder creates the MainManager, so loading scene 1 is what puts the game in the
    // lobby.
    engine::SceneManager::Register(1, "Main",
                                   [] { engine::GameObject::Create("lobby")->AddComponent<MainManager>(); });
    GameManager* manager = Manager();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(1));
    service::FakeServiceClient* fake = FakeClient(Add<BackendManager>());
    // The channel must count as set up for the resume to connect it again.
    BackendNotificationManager::Instance()->isInit = true;
    world.SendApplicationFocus(true);
    EXPECT_EQ(fake->CallCount("ConnectNotification"), 1);
    EXPECT_TRUE(manager->isOnlineTime);
}

TEST_F(GameLinksTest, QuitClosesTheChannel) {
    Manager();
    service::FakeServiceClient* fake = FakeClient(BackendManager::Instance());
    BackendNotificationManager::Instance()->isConnect = true;
    world.SendApplicationQuit();
    // Read after the quit, so the backend that owns the fake has to outlive that call, while the
    // GameManager is gone by then.
    EXPECT_EQ(fake->CallCount("DisconnectNotification"), 1);
    EXPECT_FALSE(GameManager::HasInstance());
}

TEST_F(GameLinksTest, BackKeyInBattleTogglesThePausePanel) {
    Manager();
    auto* ui = Add<UIManager>();
    Add<BattleManager>();
    engine::Input::PressKey(engine::KeyCode::Escape);
    // Each key press needs a frame to be seen. The second one is handled although the time scale
    // is 0, so input does not depend on game time.
    Frames(1);
    EXPECT_TRUE(ui->isPausePanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Input::PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(ui->isPausePanelShown());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameLinksTest, TheLogReportReachesTheChatWithoutSecrets) {
    GameManager* manager = Manager();
    manager->serverType = GameManager::ServerType::Live;  // reported to the chat
    auto client = std::make_unique<service::FakeServiceClient>();
    service::FakeServiceClient* fake = client.get();
    fake->SetNickname("Reporter");
    Add<BackendManager>()->SetClient(std::move(client));
    Add<BackendChatManager>();
    // Read after serverType is set, because the key belongs to the server currently chosen.
    const std::string key = manager->CurrentServer()->signatureKey;
    // The line holds the key as a bare value and a token as name=value. Both must be missing from
    // the report, while "init failed" has to survive, so the message is not simply dropped.
    engine::Log::Error("init failed: key {} token=abc123secret", key);
    ASSERT_EQ(fake->CallCount("ReportUser"), 1);
    const nlohmann::json args = fake->LastArgs("ReportUser");
    EXPECT_EQ(args["nickname"], "Reporter");
    EXPECT_EQ(args["reason"], "Error");
    const std::string report = args["log"];
    EXPECT_EQ(report.find(key), std::string::npos);
    EXPECT_EQ(report.find("abc123secret"), std::string::npos);
    EXPECT_NE(report.find("init failed"), std::string::npos);
}

TEST_F(GameLinksTest, ADayChangeRefreshesTheLobbysShownPageOnly) {
    GameManager* manager = Manager();
    Add<BackendManager>()->state = BackendState::COMPLETE;
    auto* lobby = Add<MainManager>();
    auto* shown = lobby->gameObject()->AddComponent<CountingPage>();
    auto* other = lobby->gameObject()->AddComponent<CountingPage>();
    // The lobby is put together by hand: marked ready, given two pages, with index 0 as the shown
    // one.
    lobby->isInit = true;
    lobby->mainPages = {shown, other};
    lobby->currentIdx = 0;
    manager->dateTime = engine::DateTime(2026, 5, 1, 23, 59, 59);
    // 23:59:59 plus 1.5 seconds passes midnight into 2 May, which is the day change.
    GameClock::AddSeconds(*manager, 1.5);
    EXPECT_EQ(shown->refreshes, 1);
    EXPECT_EQ(other->refreshes, 0);
}

TEST_F(GameLinksTest, ALanguageChangeRefreshesTheLobbysBattlePage) {
    nlohmann::json row = {{"key", {{"S", "Lobby/Battle"}}}, {"en", {{"S", "Battle"}}},
                          {"ko", {{"S", "전투"}}},          {"jp", {{"S", "バトル"}}},
                          {"tw", {{"S", "戰鬥"}}},          {"pt", {{"S", "Batalha"}}}};
    ASSERT_TRUE(Store().LoadChart("String", nlohmann::json{{"rows", {row}}}.dump()));
    TextManager* text = TextManager::Instance();
    // The text starts in English, so the switch to Japanese below is a real change of language.
    text->locale = Locale::EN;
    text->ReLoad(CoreLoadHooks::TextRows(*Store().GetChart<String>()));
    auto* lobby = Add<MainManager>();
    auto* page = lobby->gameObject()->AddComponent<MainPageBattle>();
    lobby->isInit = true;
    lobby->mainPages = {page};
    lobby->currentIdx = 0;
    text->ChangeLocale(Locale::JP);
    Frames(3);
    EXPECT_EQ(TextManager::Get("Lobby/Battle"), "バトル");
    // The text alone would only prove that TextManager switched; the page's own record proves the
    // lobby passed the change on.
    EXPECT_EQ(page->lastUpdateLocale, Locale::JP) << "the battle page was refreshed in the new language";
}

TEST_F(GameLinksTest, AReturnFromBattleDuringTheTutorialAdvancesTheGuide) {
    // The scenes are empty, which is enough for GoScene to have something to load.
    for (int index : {0, 1, 2})
        engine::SceneManager::Register(index, "Scene" + std::to_string(index), [] {});
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(0));
    nlohmann::json row = {
        {"guidemission_id", {{"S", "1"}}}, {"mission_type", {{"S", "Stage_Clear"}}}, {"step", {{"S", "9"}}}};
    ASSERT_TRUE(Store().LoadChart("GuideMission", nlohmann::json{{"rows", {row}}}.dump()));
    ASSERT_TRUE(Store().LoadTable("MissionData", ""));
    auto* guide = Add<GuideManager>();
    // The guide and the backend have to survive two scene loads; without this they would be
    // destroyed with the scene they were created in.
    engine::GameObject::DontDestroyOnLoad(guide->gameObject());
    BackendManager* backend = BackendManager::Instance();
    engine::GameObject::DontDestroyOnLoad(backend->gameObject());
    backend->state = BackendState::COMPLETE;
    CustomSceneManager* scenes = CustomSceneManager::Instance();
    scenes->GoScene(CustomSceneManager::Scene::Battle);
    Frames(90);
    // Read once the battle scene has been entered, so only the way back counts, and it must
    // advance the guide by exactly one step.
    const int before = guide->currentStep;
    scenes->GoScene(CustomSceneManager::Scene::Main);
    Frames(90);
    EXPECT_EQ(guide->currentStep - before, 1);
}

TEST_F(GameLinksTest, ACostPaidThroughTheGameStoreLowersTheBalance) {
    ASSERT_TRUE(Store().LoadChart(
        "Item",
        ChartText(
            {{"item_id", "6"}, {"item_category", "Currency"}, {"item_type", "Gem"}, {"item_name", "Gem"}})));
    ASSERT_TRUE(Store().LoadTable("CoinData", ""));
    CoinData* coins = Store().GetTable<CoinData>();
    ASSERT_NE(coins, nullptr);
    coins->SetValue(ItemType::Gem, 50);
    // The price names its currency by item id 6, which the chart row above ties to Gem, so the
    // cost is taken from the gem balance.
    const CostItem::Data price(ItemCategory::Currency, 6, 30);
    ASSERT_TRUE(Store().HasCost(price));
    ASSERT_TRUE(Store().UseCost(price));
    EXPECT_EQ(coins->GetValue(ItemType::Gem), 20);
    // Paying 30 from 50 leaves 20, which is less than the price, so the second payment is refused
    // and takes nothing.
    EXPECT_FALSE(Store().UseCost(price));
    EXPECT_EQ(coins->GetValue(ItemType::Gem), 20);
}

TEST_F(GameLinksTest, TheClockStepEndsTimedPurchasesOnTheGameClock) {
    GameManager* manager = Manager();
    Add<BackendManager>()->state = BackendState::COMPLETE;
    ASSERT_TRUE(Store().LoadTable("ShopData", ""));
    ShopData* shop = Store().GetTable<ShopData>();
    ASSERT_NE(shop, nullptr);
    manager->dateTime = engine::DateTime(2026, 5, 1, 10, 0, 0);
    EXPECT_EQ(PlayerClock::Now(), manager->dateTime) << "the player tables read the game clock";
    // The two lists are paired by index: 7 ends at 10:00:30 today and 8 a day later. An ended
    // purchase must leave both lists.
    shop->purchaseIds = {7, 8};
    shop->purchaseFinishDates = {"2026-05-01 10:00:30", "2026-05-02 10:00:00"};
    // Each step checks the clock as it stood when the step began.
    GameClock::AddSeconds(*manager, 40.0);
    EXPECT_EQ(shop->purchaseIds, (std::vector<int>{7, 8}));
    // The first step checked at 10:00:00 and moved the clock to 10:00:40. This one checks at
    // 10:00:40, past the end of 7, so 7 goes and 8 stays.
    GameClock::AddSeconds(*manager, 1.0);
    EXPECT_EQ(shop->purchaseIds, std::vector<int>{8});
    EXPECT_EQ(shop->purchaseFinishDates, std::vector<std::string>{"2026-05-02 10:00:00"});
}

TEST_F(GameLinksTest, AdsFreeAndTheAnalyticsAccountComeFromTheGame) {
    ASSERT_TRUE(Store().LoadTable("ShopData", ""));
    ShopData* shop = Store().GetTable<ShopData>();
    shop->RewardAdsFree(0);
    // An ads-free player gets a video's reward at once, without a video.
    std::vector<ADManager::Result> answers;
    ADManager::Instance()->ShowRewardVideo("Test", [&](ADManager::Result r) { answers.push_back(r); });
    // No frame runs in between, so the callback must have been called before ShowRewardVideo
    // returned, and just once.
    EXPECT_EQ(answers, std::vector<ADManager::Result>{ADManager::Result::SUCCESS});
    BackendManager* backend = Add<BackendManager>();
    // The account is set before the parameters are asked for, and its id is expected as the first
    // of them.
    backend->gamerId = "gamer-7";
    backend->inDate = "2026-01-02 03:04:05";
    const auto params = AnalyticsManager::Instance()->CommonParams();
    ASSERT_FALSE(params.empty());
    EXPECT_EQ(params[0].value, "gamer-7");
}

}  // namespace
