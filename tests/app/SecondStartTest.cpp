// Two days of the composed game on one data folder: the first start goes through the consent popup to
// the lobby, the player's day is written to the service when the game quits, and the second start goes
// straight to the lobby with the same player (nickname, time zone and balances read from the stored
// rows, not made anew).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "app/CoreScenes.h"
#include "app/GameLinks.h"
#include "backend/BackendManager.h"
#include "backend/SaveJournal.h"
#include "core/CoreWorldTest.h"
#include "core/CustomSceneManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/PlayerData.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "lobby/MainManager.h"
#include "popups/PopupTerms.h"
#include "service/SqliteDatabase.h"
#include "support/Screenshots.h"
#include "support/ui/UiTestKit.h"

namespace {

// What a player sees of his account in the lobby.
struct Player {
    std::string nickName;
    std::string timezone;
    int gold = 0;
    int gem = 0;
};

class SecondStartTest : public ::testing::Test {
protected:
    ~SecondStartTest() override {
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }

    // One run of the game from the title to the lobby; `inLobby` plays, then the game quits.
    void Run(const std::string& shotPrefix, const std::function<void(testing_support::UiTestKit&)>& toLobby,
             const std::function<void(DataManager&)>& inLobby) {
        auto game = std::make_unique<app::GameLinks>();  // outlives the world, as in the executable
        {
            engine::World world;
            testing_support::UiTestKit kit{world};
            app::GameLinks::RegisterContent();
            ASSERT_TRUE(engine::SceneManager::LoadSceneNow(CoreScenes::kTitle));
            world.RunFrames(2);
            ASSERT_TRUE(kit.Click("DevConfirm"));
            toLobby(kit);
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(RunUntil(world, [] { return MainManager::HasInstance(); }));
            world.RunFrames(30);
            EXPECT_EQ(CustomSceneManager::Instance()->currentScene, CustomSceneManager::Scene::Main);
            Shot(kit, shotPrefix + "-lobby");
            inLobby(game->Store());
            world.SendApplicationQuit();
        }
        game.reset();
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }

    static bool RunUntil(engine::World& world, const std::function<bool()>& condition, int frames = 900) {
        for (int i = 0; i < frames && !condition(); ++i)
            world.RunFrames(1);
        return condition();
    }
    // A screenshot for a look, written only when a folder is given.
    static void Shot(testing_support::UiTestKit& kit, const std::string& name) {
        if (std::getenv("KESTRAVA_SCREENSHOTS") || std::getenv("KESTRAVA_SCREENSHOT_DIR")) {
            EXPECT_TRUE(kit.Screenshot(testing_support::ScreenshotPath(name + ".png")));
        }
    }
    static Player PlayerOf(DataManager& store) {
        Player player;
        PlayerData* account = store.GetTable<PlayerData>();
        CoinData* coins = store.GetTable<CoinData>();
        EXPECT_NE(account, nullptr);
        EXPECT_NE(coins, nullptr);
        if (!account || !coins)
            return player;
        player.nickName = account->nickName;
        player.timezone = account->timezone;
        player.gold = coins->GetValueDefine(ItemType::Gold);
        player.gem = coins->GetValueDefine(ItemType::Gem);
        return player;
    }
    // The stored rows of every player table: table name -> the number of rows.
    std::map<std::string, int> RowCounts() {
        service::SqliteDatabase db(data.root / "service.db");
        auto query = db.Prepare("SELECT table_name, COUNT(*) FROM player_rows GROUP BY table_name;");
        std::map<std::string, int> counts;
        while (query.Step())
            counts[query.Text(0)] = static_cast<int>(query.Int(1));
        return counts;
    }

    core_test::PrivateDataFolder data;
};

TEST_F(SecondStartTest, TheFirstDayIsStoredAtTheQuitAndTheSecondStartLoadsIt) {
    Player first;
    Run(
        "first-day",
        [&](testing_support::UiTestKit& kit) {
            // A first start: the download question, then the consents.
            PopupMessage& box = PopupManager::Instance()->messageBox();
            ASSERT_TRUE(RunUntil(kit.world(), [&] { return box.isShown(); }));
            ASSERT_TRUE(kit.Click("Confirm"));
            ASSERT_TRUE(RunUntil(kit.world(), [] {
                return PopupManager::Instance()->GetCurrentPopup<PopupTerms>() != nullptr;
            }));
            ASSERT_TRUE(kit.Click("AcceptAll"));
        },
        [&](DataManager& store) {
            store.GetTable<PlayerData>()->UpdateNickname("Dawn");
            store.ChargeCost(CostItem::Data(ItemType::Gold, 321), false);
            store.ChargeCost(CostItem::Data(ItemType::Gem, 12), false);
            first = PlayerOf(store);
        });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(first.nickName, "Dawn");

    // The quit wrote the day: one row per table, nothing left in the journal.
    const std::map<std::string, int> rows = RowCounts();
    EXPECT_EQ(rows.count("PlayerData"), 1u);
    EXPECT_EQ(rows.count("CoinData"), 1u);
    for (const auto& [table, count] : rows)
        EXPECT_EQ(count, 1) << table;
    EXPECT_EQ(SaveJournal(data.root / "save_journal.db").Count(), 0);

    Player second;
    int downloadQuestions = 0;
    Run(
        "second-day",
        [&](testing_support::UiTestKit& kit) {
            // The consents are stored and the game tables cached: straight to the lobby.
            RunUntil(kit.world(), [&] {
                downloadQuestions += PopupManager::Instance()->messageBox().isShown() ? 1 : 0;
                return MainManager::HasInstance();
            });
        },
        [&](DataManager& store) { second = PlayerOf(store); });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(downloadQuestions, 0);
    EXPECT_EQ(second.nickName, first.nickName);
    EXPECT_EQ(second.timezone, first.timezone);
    EXPECT_EQ(second.gold, first.gold);
    EXPECT_EQ(second.gem, first.gem);
    EXPECT_EQ(RowCounts(), rows) << "the second day updated the rows, it made no new ones";
}

}  // namespace
