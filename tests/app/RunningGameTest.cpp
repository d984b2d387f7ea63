// The running game started from its title as a player starts it, on a web time the test sets: a timed
// club product runs its days on the game clock, mails one reward a day, ends on time and can be bought
// again; the pass points earned this month survive a restart, and the first start in a new month zeroes
// them once.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "RunningGame.h"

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

class RunningGameTest : public app_test::RunningGame {
protected:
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
