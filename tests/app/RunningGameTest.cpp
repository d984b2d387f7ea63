// The running game started from its title as a player starts it, on a web time the test sets: a timed
// club product runs its days on the game clock, mails one reward a day, ends on time and can be bought
// again; the pass points earned this month survive a restart, and the first start in a new month zeroes
// them once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/CoreScenes.h"
#include "app/GameLinks.h"
#include "backend/BackendManager.h"
#include "core/CoreWorldTest.h"
#include "core/CustomSceneManager.h"
#include "core/GameClock.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/MailData.h"
#include "data/player/ShopData.h"
#include "data/tables/Shop.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "lobby/MainManager.h"
#include "popups/PopupTerms.h"
#include "support/ui/UiTestKit.h"

namespace {

constexpr int kClubShopId = 8008;

class RunningGameTest : public ::testing::Test {
protected:
    ~RunningGameTest() override { Stop(); }

    // One start of the game: the composed game outlives its world, as in the executable.
    struct Run {
        std::unique_ptr<app::GameLinks> game = std::make_unique<app::GameLinks>();
        std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
        ~Run() {
            world.reset();
            game.reset();
        }
    };

    // Starts the game from its title with the web time at `webTime` (an RFC 1123 date) and plays through
    // the title's steps to the lobby: the developer panel, the download question and the consents.
    void Start(const std::string& webTime) {
        engine::Settings::Reload();  // a new run reads the stored settings again
        run = std::make_unique<Run>();
        kit = std::make_unique<testing_support::UiTestKit>(*run->world);
        app::GameLinks::RegisterContent();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(CoreScenes::kTitle));
        GameClock::Of(*GameManager::Instance()).timeSource = [webTime](WebTimeSource::Answer answer) {
            answer(webTime);
        };
        run->world->SendApplicationFocus(true);
        kit->Frames(2);
        ASSERT_TRUE(kit->Click("DevConfirm"));
        for (int frame = 0; frame < 900 && !InLobby(); ++frame) {
            PopupManager* popups = PopupManager::Instance();
            if (popups->messageBox().isShown()) {
                ASSERT_TRUE(kit->Click("Confirm"));
            } else if (popups->GetCurrentPopup<PopupTerms>() != nullptr) {
                ASSERT_TRUE(kit->Click("AcceptAll"));
            } else {
                kit->Frames(1);
            }
        }
        ASSERT_TRUE(InLobby());
        ASSERT_TRUE(GameManager::Instance()->isOnlineTime);
    }
    // Quits the game as the player does: the quit writes the pending tables to the service.
    void Stop() {
        if (!run)
            return;
        run->world->SendApplicationQuit();
        kit.reset();
        run.reset();
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }
    static bool InLobby() {
        return MainManager::HasInstance() &&
               CustomSceneManager::Instance()->currentScene == CustomSceneManager::Scene::Main &&
               !CustomSceneManager::Instance()->isLoadingScene;
    }

    DataManager& Store() { return run->game->Store(); }
    GameManager& Manager() { return *GameManager::Instance(); }
    // Steps of the game clock a day at a time (as the developer console does).
    void Days(int days) {
        for (int i = 0; i < days; ++i)
            GameClock::AddSeconds(Manager(), 86400.0);
    }
    const ShopInfo& ClubRow() {
        const Shop* shops = Store().GetChart<Shop>();
        EXPECT_NE(shops, nullptr);
        auto row = std::find_if(shops->rows.begin(), shops->rows.end(),
                                [](const ShopInfo& r) { return r.shop_id == kClubShopId; });
        EXPECT_NE(row, shops->rows.end());
        return *row;
    }
    // The club mails in the mailbox.
    int ClubMails() {
        int mails = 0;
        for (const MailData::Data& mail : Store().GetTable<MailData>()->datas)
            mails += mail.title.rfind(ShopData::kClubMailTitle, 0) == 0 ? 1 : 0;
        return mails;
    }
    // The club is offered in the shop's Package tab.
    bool ClubOffered() {
        for (const ShopGroupListData& group :
             Store().GetTable<ShopData>()->GetShopDatas(ShopCategory::Package)) {
            for (const ShopListData& product : group.datas) {
                if (product.id == kClubShopId)
                    return true;
            }
        }
        return false;
    }

    core_test::PrivateDataFolder data;  // one device for every run of the test
    std::unique_ptr<Run> run;
    std::unique_ptr<testing_support::UiTestKit> kit;
};

TEST_F(RunningGameTest, AClubProductRunsItsDaysOnTheGameClockAndCanBeBoughtAgainOnceOver) {
    Start("Fri, 15 May 2026 12:00:00 GMT");
    ShopData* shop = Store().GetTable<ShopData>();
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(ClubOffered());
    const int before = ClubMails();
    shop->AddItem(ClubRow(), 1);  // what the shop records once the club is paid for
    EXPECT_FALSE(ClubOffered()) << "a running club is not offered";
    EXPECT_EQ(ClubMails(), before + 1) << "the first day's reward at once";

    Days(6);
    EXPECT_EQ(ClubMails(), before + 7) << "one reward each new day";
    EXPECT_FALSE(ClubOffered());
    Days(1);              // the seventh day is over at this hour
    kit->Frames(3 * 60);  // the clock steps by real time from here
    EXPECT_TRUE(shop->purchaseIds.empty());
    EXPECT_TRUE(ClubOffered());
    const int ended = ClubMails();
    Days(2);
    EXPECT_EQ(ClubMails(), ended) << "no upkeep once the club is over";

    shop->AddItem(ClubRow(), 1);
    EXPECT_EQ(ClubMails(), ended + 1) << "bought again: its first day's reward";
    EXPECT_FALSE(ClubOffered());
}

TEST_F(RunningGameTest, PassPointsOfThisMonthSurviveARestartAndANewMonthZeroesThemOnce) {
    Start("Fri, 15 May 2026 12:00:00 GMT");
    const std::string gamer = BackendManager::Instance()->gamerId;
    Store().ChargeCost(CostItem::Data(ItemType::PP, 150), true);
    ASSERT_EQ(Store().GetTable<CoinData>()->GetValue(ItemType::PP), 150);
    Stop();

    Start("Wed, 27 May 2026 12:00:00 GMT");
    ASSERT_EQ(BackendManager::Instance()->gamerId, gamer) << "the same player";
    EXPECT_EQ(Store().GetTable<CoinData>()->GetValue(ItemType::PP), 150) << "the same month keeps them";
    Stop();

    Start("Mon, 01 Jun 2026 12:00:00 GMT");
    EXPECT_EQ(Store().GetTable<CoinData>()->GetValue(ItemType::PP), 0) << "a new season";
    Store().ChargeCost(CostItem::Data(ItemType::PP, 40), true);
    Stop();

    Start("Tue, 02 Jun 2026 12:00:00 GMT");
    EXPECT_EQ(Store().GetTable<CoinData>()->GetValue(ItemType::PP), 40) << "zeroed once, not at every start";
}

}  // namespace
