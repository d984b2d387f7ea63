// The cost widget: prices and labels by kind, ticket countdowns and "MAX", live balances (the gem pool,
// hidden widgets, missing keys, the battle's silver) and the one-by-one reveal of a cost list.
#include "core/CostItemView.h"

#include <gtest/gtest.h>

#include "core/CoreLinks.h"
#include "core/CostList.h"
#include "data/PlayerTableFixture.h"
#include "data/player/CoinData.h"
#include "engine/World.h"

namespace {

// Checks the cost widget against a small item chart and real coin balances, from single labels to
// a list revealed row by row. ItemRow makes the chart rows, and their count_def values become the
// starting balances the tests expect, such as 500 gold. A view shows either a fixed amount or a
// live balance that it follows, and live changes appear once a frame has run. Battle silver is the
// exception among the balances: it comes through CoreLinks, not from the coin table.
Cells ItemRow(int id, const char* type, int def, int max, const char* chargeType = "None", int time = 0) {
    return {{"item_id", std::to_string(id)},
            {"item_category", "Currency"},
            {"item_type", type},
            {"count_def", std::to_string(def)},
            {"count_max", std::to_string(max)},
            {"charge_type", chargeType},
            {"charge_Interval", time > 0 ? "Sec" : "None"},
            {"charge_time", std::to_string(time)},
            {"charge_count", "1"},
            {"item_icon", std::string("icon_") + type}};
}

// Overrides only the silver query; the tests change the plain field and no change event is sent.
class SilverLinks : public CoreLinks {
public:
    int silver = 0;
    int BattleSilver() const override { return silver; }
};

class CostItemViewTest : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        CoreLinks::Set(&links);
        // Loaded ahead of CoinData, whose starting balances come from this chart.
        Chart("Item",
              {ItemRow(1001, "Gold", 500, 0), ItemRow(1002, "Gem", 10, 0), ItemRow(1003, "Gem_Cash", 50, 0),
               ItemRow(1004, "Ticket_Stage", 5, 5, "Account", 600), ItemRow(1005, "Mileage", 0, 0)});
        coins = &Table<CoinData>();
        view = MakeView("Cost");
    }
    void TearDown() override {
        // The links object is a member of the fixture, so the global pointer must be cleared
        // before it goes away.
        CoreLinks::Set(nullptr);
        PlayerTableFixture::TearDown();
    }

    // Wires the icon, price and remaining-time widgets by hand, so the view needs no registered
    // template.
    CostItemView* MakeView(const std::string& name) {
        engine::GameObject* root = engine::GameObject::CreateUI(name);
        auto* v = root->AddComponent<CostItemView>();
        v->iconImage = engine::GameObject::CreateUI("Icon", root)->AddComponent<engine::Image>();
        v->priceText = engine::GameObject::CreateUI("Price", root)->AddComponent<engine::Text>();
        v->remainTimeText = engine::GameObject::CreateUI("Remain", root)->AddComponent<engine::Text>();
        return v;
    }
    std::string Price(CostItemView* v = nullptr) const { return (v ? v : view)->priceText->text(); }
    // Hands the view its own copy, so a test can go on editing its record and show it again
    // without changing what the view holds.
    void Show(CostItem::Data data) { view->SetData(std::make_shared<CostItem::Data>(data)); }

    engine::World world;
    SilverLinks links;
    CoinData* coins = nullptr;
    CostItemView* view = nullptr;
};

TEST_F(CostItemViewTest, ACurrencyByIdLearnsItsTypeAndShowsItsIcon) {
    CostItem::Data data;
    data.category = ItemCategory::Currency;
    // Only the id is given, so the view has to look up the item type in the chart row for 1001.
    data.typeId = 1001;
    data.amount = 250;
    auto record = std::make_shared<CostItem::Data>(data);
    view->SetData(record);
    EXPECT_EQ(view->GetData()->itemType, ItemType::Gold);
    EXPECT_EQ(Price(), "250");
    EXPECT_EQ(view->iconImage->sprite()->name, "Graphic/Currency/icon_Gold");
}

TEST_F(CostItemViewTest, LabelsByKind) {
    CostItem::Data data;
    data.category = ItemCategory::AdsFree;
    data.amount = 0;
    Show(data);
    EXPECT_EQ(Price(), "");
    data.amount = 7;
    Show(data);
    // No texts are loaded, so the text key itself appears after the number.
    EXPECT_EQ(Price(), "7Common/Day");
    data.category = ItemCategory::Free;
    Show(data);
    EXPECT_EQ(Price(), "Common/Free");
    EXPECT_FALSE(view->iconImage->gameObject()->activeSelf());
}

TEST_F(CostItemViewTest, ATicketPriceShowsTheNeedAndACountdownOrMax) {
    view->needCost = 1;
    view->addPriceValueX = true;
    view->Set(ItemType::Ticket_Stage, 3);
    // The 3 is the amount passed in, the 1 is needCost, and the x comes from addPriceValueX.
    EXPECT_EQ(Price(), "x3/1");
    EXPECT_EQ(view->remainTimeText->text(), "MAX");  // the default count is full

    // Using one ticket leaves 4 of 5, which starts the recharge; its charge_time of 600 seconds
    // reads 10:00. The countdown follows the stored balance, not the amount passed to Set.
    coins->Use(ItemType::Ticket_Stage, 1);
    view->Set(ItemType::Ticket_Stage, 2);
    EXPECT_EQ(view->remainTimeText->text(), "10:00");
    // Slightly more than one second of frames, enough for the countdown to drop by one.
    world.RunFrames(61);
    EXPECT_EQ(view->remainTimeText->text(), "09:59");
}

TEST_F(CostItemViewTest, TheGemCounterFollowsBothGemBalancesAsOnePool) {
    view->Set(ItemType::Gem);
    world.RunFrames(1);
    // Gem starts at 10 and Gem_Cash at 50; the counter shows their sum, and a charge to either one
    // must move it.
    EXPECT_EQ(Price(), "60");
    coins->Charge(ItemType::Gem_Cash, 1000, true);
    world.RunFrames(1);
    EXPECT_EQ(Price(), "1,060");
    coins->Charge(ItemType::Gem, 5, true);
    world.RunFrames(1);
    EXPECT_EQ(Price(), "1,065");
}

TEST_F(CostItemViewTest, ABalanceWithoutAKeyIsShownOnceAndNotFollowed) {
    coins->SetValue(ItemType::Gold, 10);
    // The chart has no row for this type, so there is no stored balance to bind to.
    view->Set(ItemType::WorldTree_Point);
    EXPECT_FALSE(view->isWatching());
    EXPECT_EQ(Price(), "0");
}

TEST_F(CostItemViewTest, AHiddenCounterIgnoresChangesUntilOneArrivesWhileShown) {
    // Must be hidden before Set, because the outcome depends on the view being inactive when the
    // change arrives.
    view->gameObject()->SetActive(false);
    view->Set(ItemType::Gold);
    world.RunFrames(1);
    coins->SetValue(ItemType::Gold, 700);
    world.RunFrames(1);
    EXPECT_EQ(Price(), "500");

    view->gameObject()->SetActive(true);  // the enable hook binds again
    world.RunFrames(1);
    EXPECT_EQ(Price(), "700");
    // Hidden once more, as at the start, but a change has since been received while shown, so this
    // time the new balance is written.
    view->gameObject()->SetActive(false);
    coins->SetValue(ItemType::Gold, 900);
    world.RunFrames(1);
    // Re-bound while shown: from now on every change is written, also while hidden.
    EXPECT_EQ(Price(), "900");
}

TEST_F(CostItemViewTest, AFixedAmountAfterALiveBindingBindsAgainWhenEnabled) {
    view->Set(ItemType::Gold);
    view->Set(ItemType::Gold, 42);
    // The fixed amount ends the live binding made by the call before it.
    EXPECT_FALSE(view->isWatching());
    EXPECT_EQ(Price(), "42");
    // Switching off and on runs the enable hook, which binds to gold again, so the fixed 42 gives
    // way to the balance of 500.
    view->gameObject()->SetActive(false);
    view->gameObject()->SetActive(true);
    world.RunFrames(1);
    EXPECT_TRUE(view->isWatching());
    EXPECT_EQ(Price(), "500");
}

TEST_F(CostItemViewTest, SilverFollowsTheBattleCounter) {
    links.silver = 30;
    view->Set(ItemType::Silver);
    world.RunFrames(1);
    EXPECT_EQ(Price(), "30");
    links.silver = 1250;
    // Nothing announces the new value, so the view has to read the counter again while frames run.
    world.RunFrames(1);
    EXPECT_EQ(Price(), "1,250");
}

TEST_F(CostItemViewTest, ACostListRevealsOneRowPerDelayOrAllOnCancel) {
    // Has to come before UpdateList, which creates the rows from the template key in itemObj.
    CostItemView::RegisterTemplate();
    engine::GameObject* root = engine::GameObject::CreateUI("List");
    auto* list = root->AddComponent<CostList>();
    list->listParent = root;
    list->itemObj = CostItemView::kTemplateKey;
    list->isShowDelay = true;
    std::vector<CostItem::Data> items(4, CostItem::Data(ItemType::Gold, 5));
    list->UpdateList(items);
    // Counts active rows only, as the rows still waiting for their turn are already in listItems.
    auto shown = [&] {
        int n = 0;
        for (auto* row : list->listItems)
            n += row->gameObject()->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 1);
    // The first row is shown at once and the others follow about fifteen frames apart: two rows
    // after 16 frames, three after 31.
    world.RunFrames(16);
    EXPECT_EQ(shown(), 2);
    world.RunFrames(15);
    EXPECT_EQ(shown(), 3);
    // Row four would still be waiting here; cancelling shows it by the next frame and marks the
    // list complete.
    list->CancelDelay();
    world.RunFrames(1);
    EXPECT_EQ(shown(), 4);
    EXPECT_TRUE(list->completeShow);
}

}  // namespace
