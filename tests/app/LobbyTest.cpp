// The lobby as a player meets it after the first start: the battle page with the header and three live
// currencies, every bottom button and a swipe changing pages, the battle page's slots, pass and strips,
// the dungeon rows, the shop's tabs and purchases, and the world tree; what was changed is there again
// after a restart. Each page is written as a screenshot when a screenshot folder is given.
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "RunningGame.h"
#include "base/ExtensionMethods.h"
#include "core/CoreLinks.h"
#include "core/PopupReward.h"
#include "core/StorePurchaseService.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerData.h"
#include "data/player/RandomBoxData.h"
#include "data/player/ShopData.h"
#include "data/player/WorldtreeData.h"
#include "data/tables/Shop.h"
#include "engine/Input.h"
#include "lobby/ContentsLockManager.h"
#include "lobby/LobbyNames.h"
#include "lobby/MainPageBattle.h"
#include "lobby/MainPageDungeon.h"
#include "lobby/MainPageHero.h"
#include "lobby/MainPageShop.h"
#include "lobby/MainPageWorldTree.h"
#include "lobby/RandomBoxListItem.h"
#include "popups/PopupStageSelect.h"
#include "support/Screenshots.h"

namespace {

// Drives the lobby by clicks and drags on the running game, then checks both what the page shows
// and what the player tables hold. The helpers chain: a page or row is looked up, a named child is
// found below it, the click lands at its centre, and some frames pass before anything is read.
// Tests charge currencies and boxes straight into the tables so that the clicks under test can be
// afforded. The tables and pages belong to the current run, so they are fetched again after a stop
// and a new start.
constexpr const char* kWebTime = "Fri, 15 May 2026 12:00:00 GMT";

class LobbyTest : public app_test::RunningGame {
protected:
    MainManager& Lobby() { return *MainManager::Instance(); }
    PopupManager& Popups() { return *PopupManager::Instance(); }
    // Looked up through the current run's store, so a pointer kept from before a Stop must not be
    // used after the next Start.
    template <typename T>
    T* Table() {
        return Store().GetTable<T>();
    }

    // Every sprite on screen is a picture; a screenshot when a folder is given.
    void Shot(const std::string& name) {
        // This check does not depend on the screenshot folder: a panel it reports fails the test
        // even in a run that writes no pictures.
        EXPECT_THAT(testing_support::PanelsDrawn(*run->world), testing::IsEmpty()) << name;
        RunningGame::Shot("lobby-" + name);
    }
    // Waits out a page slide.
    void Settle() { kit->Frames(30); }
    // The index picks the bottom button and is also the number of the page it leads to, so callers
    // can compare it with currentIdx.
    void ClickMenu(int idx) {
        ASSERT_TRUE(kit->Click(lobby_names::kBottomButtons[idx]));
        Settle();
    }
    // The active descendant of that name under an object, depth first.
    static engine::GameObject* Under(engine::GameObject* root, const std::string& name) {
        // A null root gives null, so a failed row lookup can be passed straight in and is reported
        // by ClickObject's assertion.
        if (!root)
            return nullptr;
        for (engine::GameObject* child : root->children()) {
            // An inactive child is skipped with its whole subtree, so a hidden button of the same
            // name is not picked. The root's own name and state are not looked at.
            if (!child->activeInHierarchy())
                continue;
            if (child->name() == name)
                return child;
            if (engine::GameObject* found = Under(child, name))
                return found;
        }
        return nullptr;
    }
    // The assertion ends this helper but not the calling test, which goes on after recording the
    // failure. The two frames let the interface react before the caller reads it.
    void ClickObject(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        kit->ClickAt(kit->CenterOf(*object));
        kit->Frames(2);
    }
    // The box must already be shown; callers whose box may not appear have to ask isShown first.
    void AnswerMessage(bool yes) {
        ASSERT_TRUE(Popups().messageBox().isShown());
        ASSERT_TRUE(kit->Click(yes ? "Yes" : "No"));
        kit->Frames(2);
    }
    void CloseTopPopup() {
        Popup* popup = Popups().GetCurrentPopup();
        ASSERT_NE(popup, nullptr);
        engine::GameObject* close = Under(popup->gameObject(), "Close");
        // Popups without an active Close button are left through Confirm. If neither is there, the
        // click fails on null.
        ClickObject(close ? close : Under(popup->gameObject(), "Confirm"));
        kit->Frames(30);
    }
    int Balance(ItemType type) { return Table<CoinData>()->GetValue(type); }
    // The id has to be in the shop chart, because the search result is dereferenced directly.
    const ShopInfo& Row(int shopId) {
        const auto& rows = Store().GetChart<Shop>()->rows;
        return *std::find_if(rows.begin(), rows.end(),
                             [shopId](const ShopInfo& r) { return r.shop_id == shopId; });
    }
    // The row view of a product on the shop page's current tab (a daily offer by its slot).
    engine::GameObject* ShopRow(int id) {
        auto* page = Lobby().GetPage<MainPageShop>();
        for (auto* group : page->groupList->GetList()) {
            for (const auto& info : static_cast<ShopGroupListItem*>(group)->subCategoryInfos) {
                // Lists that are not active are passed over, so a row that cannot be clicked is
                // not returned.
                if (!info.shopList || !info.shopList->gameObject()->activeInHierarchy())
                    continue;
                for (auto* row : info.shopList->GetList()) {
                    // A row may have no data or no product bound to it, so both are tested before
                    // the id is compared.
                    if (row->data && row->data->info && row->data->id == id)
                        return row->gameObject();
                }
            }
        }
        return nullptr;
    }
};

TEST_F(LobbyTest, AFirstStartShowsTheBattlePageWithTheHeaderAndEveryButtonAndSwipeChangesPages) {
    Start(kWebTime);
    Settle();
    ASSERT_EQ(Lobby().currentIdx, MainManager::kStartPage);
    EXPECT_EQ(kit->TextOf("Level"), "Lv.1");
    EXPECT_FALSE(kit->TextOf("Nickname").empty());
    EXPECT_NE(kit->TextOf("ExpText").find(" / "), std::string::npos);
    EXPECT_EQ(Lobby().costItem1->data->itemType, ItemType::Ticket_Stage);
    EXPECT_EQ(Lobby().costItem2->data->itemType, ItemType::Gem);
    EXPECT_EQ(Lobby().costItem3->data->itemType, ItemType::Gold);
    // Taken before the charge so that the widget is compared with a difference of 250, whatever a
    // new player starts with.
    const int gold = Balance(ItemType::Gold);
    Store().ChargeCost(CostItem::Data(ItemType::Gold, 250), true);
    kit->Frames(2);
    EXPECT_EQ(Lobby().costItem3->priceText->text(), ExtensionMethods::ToCurrency(gold + 250))
        << "the widget follows the balance";
    Shot("battle");

    const char* shots[] = {"shop", "hero", "battle", "dungeon", "arena"};
    // The battle page comes last, so its button is pressed from page 4 and really changes the
    // page, and the swipes below start from page 2.
    for (int idx : {0, 1, 3, 4, 2}) {
        ClickMenu(idx);
        EXPECT_EQ(Lobby().currentIdx, idx);
        // Checks the pages one by one: the chosen one is active and the others are switched off,
        // so two pages never stay on together.
        for (int other = 0; other < Lobby().pageCount(); ++other)
            EXPECT_EQ(Lobby().mainPages[other]->gameObject()->activeSelf(), other == idx)
                << idx << " " << other;
        // The battle page was already pictured above, before the round of pages.
        if (idx != 2)
            Shot(shots[idx]);
    }

    // A quick drag to the left goes to the next page; to the right, back.
    const engine::Vector2 centre = kit->CenterOf(*Lobby().mainPages[2]->gameObject());
    // Offsets are multiplied by the canvas scale, so the drag covers the same 400 canvas units,
    // from +200 to -200, at any window size.
    const float scale = Lobby().GetCamera()->scaleFactor();
    kit->DragBetween({centre.x + 200.0f * scale, centre.y - 500.0f * scale},
                     {centre.x - 200.0f * scale, centre.y - 500.0f * scale}, 4);
    kit->Frames(2);
    Settle();
    EXPECT_EQ(Lobby().currentIdx, 3);
    kit->DragBetween({centre.x - 200.0f * scale, centre.y}, {centre.x + 200.0f * scale, centre.y}, 4);
    kit->Frames(2);
    Settle();
    EXPECT_EQ(Lobby().currentIdx, 2);
}

TEST_F(LobbyTest, TheBattlePageOpensBoxesForGemsShowsThePassAndOpensTheStrips) {
    Start(kWebTime);
    Settle();
    RandomBoxData* boxes = Table<RandomBoxData>();
    boxes->Charge(7003, 1);  // a box with a long wait
    // Has to run between the two charges: the first box sits in slot 0 and starts its wait, while
    // the second lands in slot 1 and stays unstarted. Slot 2 is left empty.
    boxes->OpenBox(0);
    boxes->Charge(7003, 1);  // not started
    Store().ChargeCost(CostItem::Data(ItemType::Gem, 5000), true);
    // Of these 150 points the first step uses 100, which leaves 50 towards the second, hence step
    // 2 and "50 / 100" below.
    Store().ChargeCost(CostItem::Data(ItemType::PP, 150), true);
    ShopData* shop = Table<ShopData>();
    for (int id : {8101, 8102, 8103, 8104, 8105, 8106})
        shop->UnlockRecommendMission(id);
    // The rows were unlocked directly in the table, so the lock manager and then the pages are
    // refreshed before the strips are looked at.
    ContentsLockManager::Instance()->UpdateShopInfos();
    Lobby().RefreshAll();
    kit->Frames(90);
    auto* page = Lobby().GetPage<MainPageBattle>();
    auto slots = page->randomBoxList->GetList();
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(static_cast<RandomBoxListItem*>(slots[0])->state(), RandomBoxListItem::State::Opening);
    EXPECT_EQ(static_cast<RandomBoxListItem*>(slots[1])->state(), RandomBoxListItem::State::NotStarted);
    EXPECT_EQ(static_cast<RandomBoxListItem*>(slots[2])->state(), RandomBoxListItem::State::Empty);
    EXPECT_EQ(kit->TextOf("Step"), "2");
    EXPECT_EQ(kit->TextOf("PassProgress"), "50 / 100");  // the second step needs 100 beyond the first 100
    EXPECT_TRUE(page->recommendAdList->gameObject()->activeSelf());
    Shot("battle-slots-strips");

    // Opening the waiting box at once costs its gems, after the question.
    const int gems = Balance(ItemType::Gem);
    ClickObject(slots[0]->gameObject());
    AnswerMessage(true);
    kit->Frames(30);
    // Only a drop is checked, not the amount, so the test does not depend on the exact price.
    EXPECT_LT(Balance(ItemType::Gem), gems);
    EXPECT_EQ(boxes->boxIds[0], 0) << "the slot is empty again";
    // Closes popups until none is left, however many the box brought up, because the next clicks
    // are meant for the page beneath.
    while (Popups().GetCurrentPopup())
        CloseTopPopup();

    // A hero group opens sideways and closes again.
    auto groups = page->recommendGroupList->GetList();
    ASSERT_FALSE(groups.empty());
    auto* heroGroup = static_cast<MainRecommendShopGroupListItem*>(groups.front());
    // OpenWidth(3) below relies on this count: the opened frame must be exactly as wide as three
    // rows need.
    ASSERT_EQ(heroGroup->data->rows.size(), 3u);
    ClickObject(Under(heroGroup->gameObject(), "HeroGroup"));
    kit->Frames(40);
    EXPECT_TRUE(heroGroup->isOpen);
    EXPECT_FLOAT_EQ(heroGroup->frameRT->rectTransform()->sizeDelta().x, heroGroup->OpenWidth(3));
    Shot("battle-hero-group-open");
    ClickObject(Under(heroGroup->gameObject(), "HeroGroupClose"));
    kit->Frames(40);
    EXPECT_FALSE(heroGroup->isOpen);

    // The battle button with a free slot opens the stage selection on the carousel's chapter.
    ASSERT_TRUE(kit->Click(lobby_names::kBattleButton));
    kit->Frames(30);
    auto* select = Popups().GetCurrentPopup<PopupStageSelect>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->currentChapter, page->currentChapter);
    // The page's flag must be down again by the time the popup is up.
    EXPECT_FALSE(page->isOpenPopupStageSelect);
    Shot("stage-select");
}

TEST_F(LobbyTest, TheShopSellsForGemsRerollsTheDailyOffersAndSellsStoreRowsThroughTheTestStore) {
    Start(kWebTime);
    Settle();
    Store().ChargeCost(CostItem::Data(ItemType::Gem, 1000), true);
    ClickMenu(0);
    auto* page = Lobby().GetPage<MainPageShop>();
    engine::GameObject* tabs = kit->FindByName(lobby_names::kShopTabs);
    for (int tab = 0; tab < MainPageShop::kTabCount; ++tab) {
        // The tab buttons are named by their index, so the loop number serves as both the child's
        // name and the expected currentTab.
        ClickObject(tabs->Find(std::to_string(tab)));
        EXPECT_EQ(page->currentTab, tab);
        Shot("shop-tab-" + std::to_string(tab));
    }

    // A gold row bought for gems after the question.
    ClickObject(tabs->Find("3"));
    const int gems = Balance(ItemType::Gem);
    const int gold = Balance(ItemType::Gold);
    ClickObject(Under(ShopRow(8004), "Buy"));
    AnswerMessage(true);
    kit->Frames(30);
    // Both balances are checked while the popup is still open: 50 gems are gone and 10000 gold is
    // already there. The store row further down is different, as its gems arrive when the popup
    // closes.
    EXPECT_EQ(Balance(ItemType::Gem), gems - 50);
    EXPECT_EQ(Balance(ItemType::Gold), gold + 10000);
    EXPECT_EQ(Table<ShopData>()->GetCount(8004), 1);
    CloseTopPopup();

    // A daily offer bought, then the offers re-rolled.
    ClickObject(tabs->Find("2"));
    ShopData* shop = Table<ShopData>();
    ASSERT_FALSE(shop->dailyPurchased.empty());
    // Daily offers are looked up by slot, so id 0 is the first offer and matches dailyPurchased[0]
    // below.
    engine::GameObject* daily = ShopRow(0);
    ClickObject(Under(daily, "Buy"));
    AnswerMessage(true);
    kit->Frames(30);
    EXPECT_TRUE(shop->dailyPurchased[0]);
    CloseTopPopup();
    const int rerolls = shop->dailyRefreshCount;
    engine::GameObject* group = page->groupList->GetList().front()->gameObject();
    ClickObject(Under(group, "RefreshAd"));
    kit->Frames(5);
    // The dialog is answered if it is up after five frames; otherwise the re-roll is expected
    // without an answer.
    if (Popups().messageBox().isShown())
        AnswerMessage(true);  // the test advertisement's dialog
    kit->Frames(30);
    EXPECT_EQ(shop->dailyRefreshCount, rerolls + 1);
    // A re-roll clears the purchased mark set earlier, so slot 0 can be bought again.
    EXPECT_FALSE(shop->dailyPurchased[0]) << "new offers";

    // A store row is bought through the test store's dialog: no buys nothing; yes credits it once, after
    // the service accepted the store's receipt.
    ClickObject(tabs->Find("3"));
    // Read after the daily purchase, so the final check sees nothing but the 300 gems of the store
    // row.
    const int gemsBefore = Balance(ItemType::Gem);
    ClickObject(Under(ShopRow(8003), "Buy"));
    ASSERT_TRUE(Popups().messageBox().isShown());
    EXPECT_EQ(Popups().messageBox().title(), "Purchase TEST");
    Shot("purchase-dialog");
    AnswerMessage(false);
    kit->Frames(10);
    // A refusal must leave neither a recorded purchase nor a reward popup, since closing such a
    // popup would credit the gems.
    EXPECT_EQ(shop->GetCount(8003), 0);
    EXPECT_EQ(Popups().GetCurrentPopup<PopupReward>(), nullptr);
    ClickObject(Under(ShopRow(8003), "Buy"));
    AnswerMessage(true);
    kit->Frames(30);
    // The purchase is counted before the reward popup is closed, so the count and the balance
    // change at different moments.
    EXPECT_EQ(shop->GetCount(8003), 1);
    CloseTopPopup();  // the reward popup credits on its close
    kit->Frames(30);
    EXPECT_EQ(Balance(ItemType::Gem), gemsBefore + 300);
}

TEST_F(LobbyTest, TheServiceTakesAStoreReceiptOnceAndRefusesAForgedOne) {
    Start(kWebTime);
    const std::string owner = CoreLinks::Current().OwnerInDate();
    ASSERT_FALSE(owner.empty());
    const std::optional<std::string> receipt = StorePurchaseService::IssueReceipt("shop_8003", owner);
    ASSERT_TRUE(receipt);
    std::string forged = *receipt;
    // Only the product is exchanged: both ids are 9 characters long, and the rest of the receipt
    // stays as issued. The receipt must hold the id as plain text, or find gives npos and replace
    // throws.
    forged.replace(forged.find("shop_8003"), 9, "shop_8001");
    const int gems = Balance(ItemType::Gem);
    std::vector<std::string> answers;
    // The order matters: the first copy is accepted with 200, the same text again is refused with
    // 409 as already used, and the altered one gets 400.
    for (const std::string& text : {*receipt, *receipt, forged})
        CoreLinks::Current().VerifyPurchase(
            text, [&answers](const std::string& status) { answers.push_back(status); });
    // Gives answers that do not come at once a few frames to arrive before the list is compared.
    kit->Frames(5);
    EXPECT_EQ(answers, (std::vector<std::string>{"200", "409", "400"}));
    EXPECT_EQ(Balance(ItemType::Gem), gems) << "the service's answer credits nothing by itself";
}

TEST_F(LobbyTest, ADungeonRowOpensItsViewAndAWorldTreeNodeLevelsUpAndStaysWithTheShopAndSlotsAfterARestart) {
    Start(kWebTime);
    Settle();
    ClickMenu(3);
    auto* dungeons = Lobby().GetPage<MainPageDungeon>();
    auto rows = dungeons->dungeonList->GetList();
    ASSERT_EQ(rows.size(), 3u);
    ClickObject(rows[0]->gameObject());
    kit->Frames(30);
    auto* select = Popups().GetCurrentPopup<PopupStageSelect>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->currentDungeonType, DungeonType::Gold);
    // The stage popup has to be gone before the bottom buttons are used again.
    CloseTopPopup();

    Store().ChargeCost(CostItem::Data(ItemType::WorldTree_Point, 10), true);
    ClickMenu(1);
    // The world tree is tab 2 of the hero page, so the page is opened before the tab.
    ClickObject(kit->FindByName(lobby_names::kHeroTabs)->Find("2"));
    kit->Frames(2);
    ClickObject(kit->FindByName(MainPageWorldTree::NodeName(11101)));
    ASSERT_TRUE(kit->Click(lobby_names::kWorldTreeLevelup));
    kit->Frames(40);
    const int preset = Table<HeroData>()->PresetNumberLast;
    // Levels are kept per preset, so the level is read for the preset used last.
    EXPECT_EQ(Table<WorldtreeData>()->GetLevel(preset, WorldTreeCategory::Category_1, 1), 1);
    // The header shows 10 points less the 1 spent on the node. The stored balance stays at 10, as
    // the check after the restart confirms, so spent points are not taken from it.
    EXPECT_EQ(Lobby().costItem1->priceText->text(), "9") << "available points";
    Shot("world-tree");
    // Left and Right step through the categories' roots and wrap around.
    auto* tree = kit->FindByName(lobby_names::kWorldTreeLeft)->GetComponentInParent<MainPageWorldTree>();
    ASSERT_NE(tree, nullptr);
    // Reads the selection afresh on each call, so the same lambda serves after both clicks.
    const auto selected = [tree] { return tree->currentSelectData->info->category; };
    ASSERT_TRUE(kit->Click(lobby_names::kWorldTreeLeft));
    kit->Frames(2);
    // Category 1 is selected at first, so one step left wraps to category 4 and one step right
    // returns to 1.
    EXPECT_EQ(selected(), WorldTreeCategory::Category_4);
    ASSERT_TRUE(kit->Click(lobby_names::kWorldTreeRight));
    kit->Frames(2);
    EXPECT_EQ(selected(), WorldTreeCategory::Category_1);
    const int boxId = 7003;
    Table<RandomBoxData>()->Charge(boxId, 1);
    Table<ShopData>()->AddItem(Row(8004), 1);
    // Taken after the last table change, so it is the balance that the quit has to save.
    const int gems = Balance(ItemType::Gem);
    // The quit writes the pending tables; without it the second start would have no saved changes
    // to read.
    Stop();

    Start(kWebTime);
    // The preset number is read again too, so the check also fails if the restart comes back on a
    // preset without the level.
    EXPECT_EQ(Table<WorldtreeData>()->GetLevel(Table<HeroData>()->PresetNumberLast,
                                               WorldTreeCategory::Category_1, 1),
              1);
    EXPECT_EQ(Table<RandomBoxData>()->boxIds[0], boxId);
    EXPECT_EQ(Table<CoinData>()->GetValue(ItemType::WorldTree_Point), 10);
    EXPECT_EQ(Table<ShopData>()->GetCount(8004), 1);
    EXPECT_EQ(Balance(ItemType::Gem), gems);
}

}  // namespace
