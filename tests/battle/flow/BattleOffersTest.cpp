// The between-round offers as popups in a battle: their order and queue, the deal's candidates, answers,
// handicap and events, the smelt's choice, tier roll, reward and event, the merchant's prices, discounts,
// video slot, purchases, refresh and kept stock, minimising to the screen's marker, and offers whose tier
// has too few rows.
#include <gtest/gtest.h>

#include "BattlePopupsFixture.h"
#include "base/ExtensionMethods.h"
#include "battle/flow/PopupDeal.h"
#include "battle/flow/PopupMerchant.h"
#include "battle/flow/PopupSmelt.h"
#include "core/ButtonUtil.h"
#include "core/CostList.h"
#include "core/FakeCoreLinks.h"
#include "core/PopupReward.h"
#include "data/tables/Battle.h"
#include "data/tables/Const.h"
#include "data/tables/Deal.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/Merchant.h"
#include "data/tables/Smelt.h"

namespace {

using flow_test::Params;

// Drives the real offer popups of a battle with taps and direct calls, then checks what they leave
// behind: silver, bench items, logged events, stock and the queue of waiting offers. SetUp puts a
// few known rows into the smelt, deal and merchant tables, so that tests can rely on fixed ids,
// tiers and prices. A test that enters a battle clears the stages' own offers first, then opens
// one with Offer or by filling waitRoundTypes, and fetches the popup with Shown. Changes to
// tables, buffs or silver have to come before the roll or redraw that should see them.
class BattleOffersTest : public flow_test::BattlePopupsFixture {
protected:
    // The offer tables of these tests: four smelt rows of tier 1 and two of tier 2; a deal of a bow for
    // enemies a level higher over two rounds and one of a slot for a life; three merchant rows of tier 1.
    void SetUp() override {
        // The fixture's set-up runs first, because the rows below replace what the loaded tables
        // hold.
        BattlePopupsFixture::SetUp();
        // Tier 1 has one row more than the three items a smelt shows, and tier 2 one row fewer,
        // which the test of short tiers relies on.
        store.GetChart<Smelt>()->rows = {
            {1, 1, TableType::Equip, 3011, 1, 30.0f}, {2, 1, TableType::Equip, 3021, 1, 30.0f},
            {3, 1, TableType::Equip, 3031, 1, 30.0f}, {4, 1, TableType::Item, 26, 1, 10.0f},
            {5, 2, TableType::Equip, 3012, 1, 50.0f}, {6, 2, TableType::Item, 24, 1, 50.0f}};
        // Row 1 costs buff 16 with value 1 for 2 rounds; row 2 costs buff 15 with value 1. Tests
        // that need a certain deal move the other row to tier 5, so that the roll in tier 1 has a
        // single candidate.
        store.GetChart<Deal>()->rows = {{1, 1, TableType::Equip, 3032, 1, 16, 1, 2, 50.0f},
                                        {2, 1, TableType::Item, 25, 1, 15, 1, 1, 50.0f}};
        store.GetChart<Merchant>()->rows = {{1, 1, TableType::Equip, 3011, 1, 3, 40.0f},
                                            {2, 1, TableType::Item, 18, 1, 4, 30.0f},
                                            {3, 1, TableType::Item, 26, 1, 6, 30.0f}};
    }
    // No round of the shipped stages offers anything (each test asks for its own offers).
    void NoRoundOffers() {
        // A tier of 0 in a round's row means that the round has no such offer. The tests call this
        // before Enter.
        for (BattleInfo& row : store.GetChart<Battle>()->rows)
            row.smelt_tier = row.deal_tier = row.merchant_tier = 0;
    }
    // A key that is not in the table changes nothing and reports nothing, so a mistyped key leaves
    // the loaded value in force.
    void SetConst(const std::string& key, float value) {
        for (ConstInfo& row : store.GetChart<Const>()->rows) {
            if (row.const_type == key)
                row.const_val = value;
        }
    }
    // Every merchant row of tier 1 costs that much; no slot is free for a video.
    void MerchantPrices(int price) {
        // With one price for all rows, the expected prices do not depend on which row the roll
        // puts into which slot.
        for (MerchantInfo& row : store.GetChart<Merchant>()->rows)
            row.cost_silver_count = price;
        // A slot won for a video has price 0, which would upset tests that expect equal prices, so
        // the roll is given no chance.
        SetConst("merchant_slot3_ad_rate", 0);
    }
    // The row goes straight into the running battle's list, so call this after Enter and before
    // opening the offer that should read it.
    void WorldTree(WorldTreeStatusType type, float value) {
        WorldTreeInfo row;
        row.status_type = type;
        row.status_val = value;
        battle->currentWorldTrees.push_back(row);
    }
    // Reads the slots of an open popup through their pointers, so calling it again after a tap or
    // a restore shows the prices of that moment.
    std::vector<int> SlotPrices(const PopupMerchant& merchant) {
        std::vector<int> prices;
        for (const auto& slot : merchant.slots)
            prices.push_back(slot->price);
        return prices;
    }
    std::vector<int> SlotPrices(const std::vector<MerchantListData>& slots) {
        std::vector<int> prices;
        for (const MerchantListData& slot : slots)
            prices.push_back(slot.price);
        return prices;
    }
    // Every offer row of the table gives equipment: the rows' items become 3011, 3021 and 3031 in turn.
    template <typename Table>
    void EquipmentOnly() {
        // The counter runs over the whole table, not over one tier: rows 0, 1 and 2 get 3011, 3021
        // and 3031, and row 3 gets 3011 again. Tests use this when the item gained has to lie on
        // the bench, where its equipmentData can be read.
        int i = 0;
        for (auto& row : store.GetChart<Table>()->rows) {
            row.item_type = TableType::Equip;
            row.item_id = 3011 + 10 * (i++ % 3);
        }
    }
    // The merchant's row view of slot i.
    MerchantListItem* Row(PopupMerchant& merchant, int i) {
        // List items and slots share their index: item 0 draws merchant.slots[0].
        return dynamic_cast<MerchantListItem*>(merchant.merchantList->GetItem(i));
    }
    PopupSmelt* SmeltOfTier(int tier) {
        Offer(RoundBonusType::Smelt, tier);
        return Shown<PopupSmelt>();
    }
    // Wins the current round's fight and waits for the next deploy phase.
    void WinTheRound() {
        Hero(1, 1, 1001, 40);
        // A failed ASSERT leaves only this helper. The calling test carries on with the failure
        // recorded, and its own checks of the popup then stop it.
        ASSERT_TRUE(battle->StartBattle());
        KillAll(Character::Side::ENEMY);
        // The wait has to outlast the end of the fight, since the next round's offers open only
        // once its deploy phase begins.
        RunSeconds(4.2f);
    }
};

// ---- order and queue

TEST_F(BattleOffersTest, ARoundsOffersOpenOneAtATimeSmeltThenMerchantEachLeavingTheQueueAsItOpens) {
    NoRoundOffers();
    for (BattleInfo& row : store.GetChart<Battle>()->rows) {
        // The offers stand in the row of round 2 because winning round 1 leads to the deploy phase
        // of round 2, where they open.
        if (row.chapter == 1 && row.stage == 1 && row.round == 2) {
            row.smelt_tier = 2;
            row.merchant_tier = 1;
        }
    }
    Enter(DungeonType::Stage, 1, 1);
    WinTheRound();
    PopupSmelt* smelt = Shown<PopupSmelt>();
    ASSERT_NE(smelt, nullptr);
    EXPECT_EQ(smelt->currentTier, 2);
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup<PopupMerchant>(), nullptr);
    // The smelt has left the queue although it is still unanswered; only the merchant waits, with
    // the tier from the round's row.
    EXPECT_EQ(battle->waitRoundTypes,
              (std::vector<std::pair<RoundBonusType, int>>{{RoundBonusType::Merchant, 1}}));
    // An item has to be chosen first, because the smelt button does nothing without a choice.
    ASSERT_TRUE(kit.Click("CostItem_0"));
    ASSERT_TRUE(kit.Click("SmeltButton"));
    PopupMerchant* merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    EXPECT_EQ(merchant->currentTier, 1);
    // The refresh belongs to the merchant opened from the screen; one that comes from a round has
    // none.
    EXPECT_FALSE(merchant->showRefresh);
    EXPECT_TRUE(battle->waitRoundTypes.empty());
}

TEST_F(BattleOffersTest, AnAnsweredDealOpensTheNextOfferAndADealWithNoneToTakeLetsItOpenAtOnce) {
    NoRoundOffers();
    Enter(DungeonType::Stage, 1, 1);
    for (const char* answer : {"YesButton", "NoButton"}) {
        // The queue is filled by hand for each answer, since opening an offer takes it out.
        // ShowWaitRoundType then opens the first entry.
        battle->waitRoundTypes = {{RoundBonusType::Deal, 1}, {RoundBonusType::Merchant, 1}};
        battle->ShowWaitRoundType();
        ASSERT_NE(Shown<PopupDeal>(), nullptr) << answer;
        ASSERT_TRUE(kit.Click(answer));
        PopupMerchant* merchant = Shown<PopupMerchant>();
        ASSERT_NE(merchant, nullptr) << answer;
        // Closed so that the next pass starts without this merchant, which Shown would otherwise
        // find again.
        merchant->Close();
    }
    // No deal row has tier 9, so there is no candidate and the same call goes on to the merchant
    // without waiting for an answer.
    battle->waitRoundTypes = {{RoundBonusType::Deal, 9}, {RoundBonusType::Merchant, 1}};
    battle->ShowWaitRoundType();
    EXPECT_NE(Shown<PopupMerchant>(), nullptr);
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup<PopupDeal>(), nullptr);
}

// ---- the deal

TEST_F(BattleOffersTest, ADealThatTakesLivesIsOfferedOnlyWhileALifeStaysAfterIt) {
    // Deal 2 takes lives (buff 15); deal 1 is moved out of the tier.
    for (DealInfo& row : store.GetChart<Deal>()->rows) {
        if (row.deal_id == 1)
            row.deal_tier = 5;
    }
    struct Case {
        int cost;
        int lives;
        bool offered;
    };
    // The lives must exceed the cost. A cost of 2 with 2 lives would leave 0 and is refused; with
    // 3 lives it leaves 1 and is offered.
    for (const Case c : {Case{2, 2, false}, Case{2, 3, true}, Case{1, 1, false}, Case{1, 2, true}}) {
        for (DealInfo& row : store.GetChart<Deal>()->rows) {
            if (row.deal_id == 2)
                row.cost_buff_val = c.cost;
        }
        EXPECT_EQ(!PopupDeal::Candidates(1, c.lives).empty(), c.offered) << c.cost << " of " << c.lives;
    }
    // Other handicaps are offered with any lives.
    EXPECT_EQ(PopupDeal::Candidates(5, 1).size(), 1u);
}

TEST_F(BattleOffersTest, AcceptingADealTakesItsHandicapAndItsItemAndBothAnswersAreLogged) {
    NoRoundOffers();
    for (DealInfo& row : store.GetChart<Deal>()->rows) {
        if (row.deal_id == 2)
            row.deal_tier = 5;  // only deal 1: a bow for enemies a level up over two rounds
    }
    Enter(DungeonType::Stage, 1, 1);
    StartAnalytics();
    Offer(RoundBonusType::Deal, 1);
    PopupDeal* deal = Shown<PopupDeal>();
    ASSERT_NE(deal, nullptr);
    EXPECT_EQ(deal->costRound, 2);
    EXPECT_EQ(deal->roundText->text(),
              ExtensionMethods::FormatPlaces(TextManager::Get("Deal/RoundCondition"), {"2"}));
    EXPECT_EQ(deal->conditionText1->text(), TextManager::Get("Buff/Name/16"));
    EXPECT_EQ(deal->conditionText2->text(),
              DescriptionFormat::Apply(TextManager::Get("Buff/Desc/16"), {1.0f}));
    const std::vector<Character*> enemies = Units(Character::Side::ENEMY);
    ASSERT_FALSE(enemies.empty());
    // The level is copied before the answer, because the handicap changes the data of the enemies
    // already standing on the field.
    const int level = enemies.front()->data()->level;
    ASSERT_TRUE(kit.Click("YesButton"));
    EXPECT_EQ(enemies.front()->data()->level, level + 1);
    // The accepted handicap also stays with the battle as costBuff, beyond its immediate effect on
    // the enemies.
    ASSERT_TRUE(battle->costBuff.has_value());
    EXPECT_EQ(battle->costBuff->buff_type, BuffType::Enemy_LevelUp);
    const std::vector<BattleItem::Data> items = BenchItems();
    ASSERT_EQ(items.size(), 1u);
    ASSERT_TRUE(items[0].IsEquipment());
    EXPECT_EQ(items[0].equipmentData->equipId, 3032);

    // The same deal can be rolled again after it was accepted, so declining it here isolates what
    // the other answer does.
    Offer(RoundBonusType::Deal, 1);
    ASSERT_NE(Shown<PopupDeal>(), nullptr);
    ASSERT_TRUE(kit.Click("NoButton"));
    // Still the one bow from the accepted deal: declining adds nothing.
    EXPECT_EQ(BenchItems().size(), 1u);
    const std::string stage = battle->CurrentDungeonStageInfoIdx();
    // The accepted deal was logged with idx 0 and the declined one with idx 1. Both name the bow
    // on offer, even though the second answer gave nothing.
    EXPECT_EQ(
        Events("log_transaction"),
        (std::vector<Params>{
            {{"idx", "0"}, {"type", stage}, {"reward_type", "BattleEquipment_3032"}, {"reward_quan", "1"}},
            {{"idx", "1"}, {"type", stage}, {"reward_type", "BattleEquipment_3032"}, {"reward_quan", "1"}}}));
}

TEST_F(BattleOffersTest, ADealWithoutRoundsShowsNoRoundText) {
    NoRoundOffers();
    // Both deals of the tier lose their rounds, so the result is the same whichever one is rolled.
    for (DealInfo& row : store.GetChart<Deal>()->rows)
        row.cost_buff_round = 0;
    Enter(DungeonType::Stage, 1, 1);
    Offer(RoundBonusType::Deal, 1);
    PopupDeal* deal = Shown<PopupDeal>();
    ASSERT_NE(deal, nullptr);
    EXPECT_EQ(deal->roundText->text(), "");
}

// ---- the smelt

TEST_F(BattleOffersTest, ASmeltOfTierZeroShowsTierOneAndSmeltsNothingUntilAnItemIsChosen) {
    NoRoundOffers();
    Enter(DungeonType::Stage, 1, 1);
    PopupSmelt* smelt = SmeltOfTier(0);
    ASSERT_NE(smelt, nullptr);
    // No smelt row has tier 0, so the popup raises it to 1 before it rolls and writes its text.
    EXPECT_EQ(smelt->currentTier, 1);
    EXPECT_EQ(smelt->tierText->text(),
              ExtensionMethods::FormatPlaces(TextManager::Get("Smelt/Desc01"), {"1"}));
    ASSERT_EQ(smelt->rewards.size(), 3u);
    // The three picks come from the four rows of tier 1 and no row is taken twice, so they differ
    // in pairs.
    EXPECT_NE(smelt->rewards[0], smelt->rewards[1]);
    EXPECT_NE(smelt->rewards[1], smelt->rewards[2]);
    EXPECT_NE(smelt->rewards[0], smelt->rewards[2]);
    EXPECT_FALSE(smelt->smeltButton->enable());
    // The disabled button still answers, and does nothing.
    ASSERT_TRUE(kit.Click("SmeltButton"));
    // The same popup is still open, so the tap neither closed it nor gave anything.
    EXPECT_EQ(Shown<PopupSmelt>(), smelt);
    EXPECT_TRUE(BenchItems().empty());
}

TEST_F(BattleOffersTest, TheChosenItemShowsInTheRewardPopupLiesOnTheBenchAndIsLogged) {
    NoRoundOffers();
    // With equipment in every row, whichever item is rolled lands on the bench and can be compared
    // by equipId.
    EquipmentOnly<Smelt>();
    Enter(DungeonType::Stage, 1, 1);
    StartAnalytics();
    PopupSmelt* smelt = SmeltOfTier(1);
    ASSERT_NE(smelt, nullptr);
    // The second item is tapped rather than the first, so a popup that ignored the choice and gave
    // its first item could be noticed.
    ASSERT_TRUE(kit.Click("CostItem_1"));
    // Copied by value, because the popup closes at the smelt and the checks after it still need
    // the item.
    const CostItem::Data chosen = smelt->rewards[1];
    ASSERT_TRUE(smelt->currentRewardData.has_value());
    EXPECT_EQ(*smelt->currentRewardData, chosen);
    // Choosing an item replaces the tier line with the item's description in the same text.
    EXPECT_EQ(smelt->tierText->text(), chosen.GetDesc());
    EXPECT_TRUE(smelt->smeltButton->enable());
    ASSERT_TRUE(kit.Click("SmeltButton"));
    PopupReward* reward = Shown<PopupReward>();
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->rewardList->GetDatas().size(), 1u);
    EXPECT_EQ(*reward->rewardList->GetDatas()[0], chosen);
    EXPECT_EQ(PopupManager::Instance()->GetCurrentPopup<PopupSmelt>(), nullptr);
    const std::vector<BattleItem::Data> items = BenchItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].equipmentData->equipId, chosen.typeId);
    EXPECT_EQ(
        Events("log_refine"),
        (std::vector<Params>{{{"idx", chosen.GetLog()}, {"stage", battle->CurrentDungeonStageInfoIdx()}}}));
}

TEST_F(BattleOffersTest, TheSmeltBonusRaisesEquipmentOneTierOnlyWhereTheNextTierExists) {
    NoRoundOffers();
    // The spirit's 60 and the world tree's 40 add up to 100 percent, so the tier roll cannot fail
    // and the test needs no fixed random seed.
    EnterWithSpirit({{BuffType::Equip_RatingUP_Smelt, 60.0f}});
    WorldTree(WorldTreeStatusType::Equip_RatingUP_Smelt, 40.0f);  // with the spirit's 60: always
    const CostItem::Data armour(ItemCategory::BattleEquipment, 3011, 1);
    // One tier up adds 1 to the id, from 3011 to 3012, and the player is told with a toast.
    EXPECT_EQ(PopupSmelt::RollTierUp(armour).typeId, 3012);
    EXPECT_EQ(Toasts(), (std::vector<std::string>{TextManager::Get(BattleManager::gradeUpToastKey)}));
    // No tier 5 exists.
    EXPECT_EQ(PopupSmelt::RollTierUp(CostItem::Data(ItemCategory::BattleEquipment, 3014, 1)).typeId, 3014);
    const CostItem::Data life(ItemType::Life_Recovery, 1);
    // Only equipment has tiers, so another kind of reward comes back unchanged even at a chance of
    // 100 percent.
    EXPECT_EQ(PopupSmelt::RollTierUp(life), life);
    // Both sources of the bonus are removed, which brings the chance to 0 and leaves 3011 as the
    // only possible result.
    battle->spirit->artifactBuffs.clear();
    battle->currentWorldTrees.clear();
    EXPECT_EQ(PopupSmelt::RollTierUp(armour).typeId, 3011);
}

TEST_F(BattleOffersTest, AMinimisedSmeltWaitsBehindTheMarkerWithItsItemsAndComesBackFromIt) {
    NoRoundOffers();
    Enter(DungeonType::Stage, 1, 1);
    PopupSmelt* smelt = SmeltOfTier(1);
    ASSERT_NE(smelt, nullptr);
    ASSERT_TRUE(kit.Click("CostItem_2"));
    // Kept as a copy to show at the end that minimising and restoring rolled nothing anew.
    const std::vector<CostItem::Data> items = smelt->rewards;
    ASSERT_TRUE(kit.Click("MinimizeButton"));
    // Minimising deactivates the popup instead of closing it, so the pointer and the rolled items
    // stay usable.
    EXPECT_FALSE(smelt->gameObject()->activeSelf());
    EXPECT_TRUE(screen->IsWaitPopup());
    EXPECT_TRUE(kit.IsTextOnScreen(TextManager::Get("Smelt/Title")));
    // Summoning meanwhile only brings the offer back.
    battle->hasSilver.SetValue(100);
    ASSERT_TRUE(kit.Click("summonButton"));
    EXPECT_TRUE(smelt->gameObject()->activeSelf());
    // The silver is untouched, so the tap was spent on restoring the offer and no summon was paid.
    EXPECT_EQ(battle->hasSilver.Value(), 100);
    // The summon button has already brought the popup back, so it is minimised again to try the
    // marker itself.
    ASSERT_TRUE(kit.Click("MinimizeButton"));
    ASSERT_TRUE(kit.Click("waitPopupObj"));
    EXPECT_TRUE(smelt->gameObject()->activeSelf());
    EXPECT_FALSE(screen->IsWaitPopup());
    EXPECT_EQ(kit.FindByName("waitPopupObj"), nullptr);
    EXPECT_EQ(smelt->rewards, items);
    // The item tapped before minimising is still the chosen one, so the player need not choose
    // again.
    EXPECT_EQ(smelt->currentRewardData, items[2]);
}

// ---- the merchant

TEST_F(BattleOffersTest, AWorldTreeDiscountIsTakenOncePerSlotThroughRestoresAndPurchases) {
    NoRoundOffers();
    MerchantPrices(100);
    Enter(DungeonType::Stage, 1, 1);
    WorldTree(WorldTreeStatusType::Merchant_Cost_DEC, 10.0f);
    battle->hasSilver.SetValue(500);
    Offer(RoundBonusType::Merchant, 1);
    PopupMerchant* merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    // 10 percent off 100 gives 90 in each slot.
    EXPECT_EQ(SlotPrices(*merchant), (std::vector<int>{90, 90, 90}));
    ASSERT_TRUE(kit.Click("MinimizeButton"));
    ASSERT_TRUE(kit.Click("waitPopupObj"));
    // Coming back draws the slots again. If the discount were taken from the price already
    // reduced, they would now read 81.
    EXPECT_EQ(SlotPrices(*merchant), (std::vector<int>{90, 90, 90}));
    // The rows' buttons share one name; this tap buys the first slot, at the reduced price, so 500
    // silver becomes 410.
    ASSERT_TRUE(kit.Click("PurchaseButton"));
    EXPECT_EQ(battle->hasSilver.Value(), 410);
    EXPECT_EQ(SlotPrices(*merchant), (std::vector<int>{90, 90, 90}));
    // The cost on the button is compared as well as the slot's price, because the rows are drawn
    // again after a purchase.
    EXPECT_EQ(Row(*merchant, 1)->purchaseButton->GetCost()->amount, 90);
}

TEST_F(BattleOffersTest, APurchasePaysTheSilverGivesTheItemMarksTheSlotAndIsLogged) {
    NoRoundOffers();
    MerchantPrices(90);
    EquipmentOnly<Merchant>();
    Enter(DungeonType::Stage, 1, 1);
    StartAnalytics();
    // One silver short of the price of 90, the nearest amount that must still be refused.
    battle->hasSilver.SetValue(89);
    Offer(RoundBonusType::Merchant, 1);
    PopupMerchant* merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    MerchantListItem* first = Row(*merchant, 0);
    EXPECT_FALSE(first->purchaseButton->enable());
    // Too little silver: nothing happens.
    ASSERT_TRUE(kit.Click("PurchaseButton"));
    EXPECT_EQ(battle->hasSilver.Value(), 89);
    EXPECT_FALSE(merchant->slots[0]->isSoldOut);
    battle->hasSilver.SetValue(90);
    // Called without a minimise before it, only to have the rows drawn again so that the button
    // reflects the new amount of silver.
    merchant->ReturnMinimize();
    EXPECT_TRUE(first->purchaseButton->enable());
    // Copied while the slot is still unsold, for its id in the event expected below.
    const MerchantListData slot = *merchant->slots[0];
    ASSERT_TRUE(kit.Click("PurchaseButton"));
    EXPECT_EQ(battle->hasSilver.Value(), 0);
    EXPECT_TRUE(merchant->slots[0]->isSoldOut);
    EXPECT_TRUE(first->soldOutObj->activeSelf());
    EXPECT_FALSE(first->purchaseButton->gameObject()->activeSelf());
    // The other slots are drawn again: the silver left no longer covers them.
    EXPECT_FALSE(Row(*merchant, 1)->purchaseButton->enable());
    EXPECT_EQ(BenchItems().size(), 1u);
    // The event holds the silver before, spent and left: 90, 90 and 0.
    EXPECT_EQ(Events("log_market"),
              (std::vector<Params>{{{"idx", std::to_string(slot.id)},
                                    {"stage", battle->CurrentDungeonStageInfoIdx()},
                                    {"used_type", std::to_string(CostItem::Data(ItemType::Silver, 0).typeId)},
                                    {"former_quan", "90"},
                                    {"used_quan", "90"},
                                    {"keep_quan", "0"}}}));
}

TEST_F(BattleOffersTest, OnlyTheVideoSlotIsFreeWhenItsRollSucceedsAndItsVideoGivesTheItem) {
    NoRoundOffers();
    MerchantPrices(5);
    Enter(DungeonType::Stage, 1, 1);
    for (int slot : {1, 2, 3}) {
        SetConst("merchant_da_slot_num", static_cast<float>(slot));
        SetConst("merchant_slot3_ad_rate", 100);
        std::vector<int> expected{5, 5, 5};
        // The constant counts slots from 1 and the vector from 0: slot 2 frees index 1, giving 5,
        // 0, 5.
        expected[static_cast<size_t>(slot - 1)] = 0;
        EXPECT_EQ(SlotPrices(PopupMerchant::RollSlots(1)), expected) << "slot " << slot;
        SetConst("merchant_slot3_ad_rate", 0);
        // With a rate of 0 the same slot keeps its price, so the slot number alone makes nothing
        // free.
        EXPECT_EQ(SlotPrices(PopupMerchant::RollSlots(1)), (std::vector<int>{5, 5, 5}));
    }
    SetConst("merchant_da_slot_num", 3);
    // The loop ended with a rate of 0, so it has to be raised again before the popup rolls.
    SetConst("merchant_slot3_ad_rate", 100);
    Offer(RoundBonusType::Merchant, 1);
    PopupMerchant* merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    MerchantListItem* video = Row(*merchant, 2);
    // A slot of price 0 shows the video button in place of the purchase button.
    EXPECT_TRUE(video->adButton->activeSelf());
    EXPECT_FALSE(video->purchaseButton->gameObject()->activeSelf());
    // A skipped video gives nothing.
    ASSERT_TRUE(kit.Click("AdButton"));
    AnswerVideo(false);
    // The slot stays on offer after a declined video, which is why the same button can be tapped
    // again.
    EXPECT_FALSE(merchant->slots[2]->isSoldOut);
    ASSERT_TRUE(kit.Click("AdButton"));
    AnswerVideo(true);
    EXPECT_TRUE(merchant->slots[2]->isSoldOut);
    EXPECT_TRUE(video->soldOutObj->activeSelf());
    EXPECT_FALSE(video->adButton->activeSelf());
}

TEST_F(BattleOffersTest, TheSpiritsDiscountAppliesAtTheRollAndAFullDiscountMakesAVideoSlot) {
    NoRoundOffers();
    MerchantPrices(100);
    EnterWithSpirit({{BuffType::Merchant_Cost_DEC, 25.0f}});
    // RollSlots already returns reduced prices: 25 percent off 100 is 75.
    EXPECT_EQ(SlotPrices(PopupMerchant::RollSlots(1)), (std::vector<int>{75, 75, 75}));
    // The buff is changed in place and the next roll reads it. 120 percent would give -20, which
    // is held at 0, the price that marks a video slot.
    battle->spirit->artifactBuffs.front().buff_val = 120.0f;
    EXPECT_EQ(SlotPrices(PopupMerchant::RollSlots(1)), (std::vector<int>{0, 0, 0}));
    // The calculation itself keeps the lower limit: 150 percent off 100 gives 0, not -50.
    EXPECT_EQ(MerchantListData::Discounted(100, 150.0f), 0);
}

TEST_F(BattleOffersTest, TheScreensMerchantKeepsItsStockForTheBattleWhileARoundsMerchantRollsItsOwn) {
    NoRoundOffers();
    MerchantPrices(10);
    // The fraction tells truncating from rounding: 3.9 has to cost 3, not 4.
    SetConst("merchant_reset_silver", 3.9f);
    Enter(DungeonType::Stage, 1, 1);
    battle->hasSilver.SetValue(100);
    // merchantInit says whether the stock has to be rolled. It is still set here, so this first
    // opening rolls.
    Offer(RoundBonusType::Merchant, 1, true, screen->merchantInit);
    PopupMerchant* merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    EXPECT_TRUE(merchant->refreshButtonObj->activeSelf());
    EXPECT_EQ(merchant->refreshCostItem->GetCost()->amount, 3);
    // Opening the merchant clears the flag, so a later opening from the screen shows the kept
    // stock.
    EXPECT_FALSE(screen->merchantInit);
    // The sold slot marks this stock, so that it can be told from a newly rolled one later.
    ASSERT_TRUE(kit.Click("PurchaseButton"));
    std::vector<MerchantListData> stock;
    for (const auto& slot : merchant->slots)
        stock.push_back(*slot);
    merchant->Close();

    // A round's merchant rolls anew and leaves the screen's stock alone.
    Offer(RoundBonusType::Merchant, 1);
    PopupMerchant* round = Shown<PopupMerchant>();
    ASSERT_NE(round, nullptr);
    EXPECT_FALSE(round->refreshButtonObj->activeSelf());
    EXPECT_FALSE(round->slots.front()->isSoldOut);
    round->Close();

    // The flag is now false, so the popup takes over the battle's stock, including the slot sold
    // before the round's merchant came.
    Offer(RoundBonusType::Merchant, 1, true, screen->merchantInit);
    merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    ASSERT_EQ(merchant->slots.size(), stock.size());
    for (size_t i = 0; i < stock.size(); ++i) {
        EXPECT_EQ(merchant->slots[i]->reward, stock[i].reward) << i;
        EXPECT_EQ(merchant->slots[i]->isSoldOut, stock[i].isSoldOut) << i;
    }
    EXPECT_TRUE(Row(*merchant, 0)->soldOutObj->activeSelf());
    // The refresh costs the truncated constant and rolls new slots.
    const int silver = battle->hasSilver.Value();
    ASSERT_TRUE(kit.Click("RefreshButton"));
    EXPECT_EQ(battle->hasSilver.Value(), silver - 3);
    // Slot 0 was sold until now; being on sale again shows that the refresh replaced it.
    EXPECT_FALSE(merchant->slots[0]->isSoldOut);
    // The refreshed slots also become the battle's stock, so the next opening from the screen
    // shows them.
    EXPECT_EQ(battle->merchantStock, merchant->slots);
    // With 2 silver against a cost of 3, the tap is refused and nothing is paid.
    battle->hasSilver.SetValue(2);
    ASSERT_TRUE(kit.Click("RefreshButton"));
    EXPECT_EQ(battle->hasSilver.Value(), 2);
}

TEST_F(BattleOffersTest, ATierWithTooFewRowsShowsWhatThereIsAndClosesNormally) {
    NoRoundOffers();
    Enter(DungeonType::Stage, 1, 1);
    PopupSmelt* smelt = SmeltOfTier(2);
    ASSERT_NE(smelt, nullptr);
    EXPECT_EQ(smelt->rewards.size(), 2u);
    smelt->Close();
    // No smelt row has tier 7. Unlike a deal without candidates, the smelt still opens, only
    // empty.
    smelt = SmeltOfTier(7);
    ASSERT_NE(smelt, nullptr);
    EXPECT_TRUE(smelt->rewards.empty());
    // Filled while the empty smelt is open, so that its close has to start the queue. The merchant
    // of tier 7 is empty as well and must pass the queue on in the same way.
    battle->waitRoundTypes = {{RoundBonusType::Merchant, 7}, {RoundBonusType::Smelt, 1}};
    smelt->Close();
    PopupMerchant* merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    EXPECT_TRUE(merchant->slots.empty());
    merchant->Close();
    EXPECT_NE(Shown<PopupSmelt>(), nullptr);
}

// ---- the tutorial

TEST_F(BattleOffersTest, EachOfferAdvancesItsTutorialMissionAfterItsOpeningAndAtItsClose) {
    NoRoundOffers();
    Enter(DungeonType::Stage, 1, 1);
    core_test::FakeCoreLinks links;
    links.hasGuide = true;
    struct Case {
        RoundBonusType offer;
        MissionType mission;
        int step;
        int steps;  // NextStep calls: after the opening at step 1, and at the close
    };
    // The offer has to match the mission: a smelt during the merchant's mission advances nothing.
    // At step 2 the opening no longer counts, which leaves the one call at the close.
    for (const Case c : {Case{RoundBonusType::Smelt, MissionType::Smelt_Use, 1, 2},
                         Case{RoundBonusType::Deal, MissionType::Deal_Use, 1, 2},
                         Case{RoundBonusType::Merchant, MissionType::Merchant_Use, 1, 2},
                         Case{RoundBonusType::Merchant, MissionType::Merchant_Use, 2, 1},
                         Case{RoundBonusType::Smelt, MissionType::Merchant_Use, 1, 0}}) {
        links.guideMission = c.mission;
        links.guideStep = c.step;
        // One fake serves all cases, so its counter starts from 0 in each.
        links.guideNextSteps = 0;
        Offer(c.offer, 1);
        // The advance after the opening comes with a delay, so time has to pass before the close
        // or it would go uncounted.
        RunSeconds(0.6f);
        // Asked for without a class, since the cases open different popups.
        Popup* popup = PopupManager::Instance()->GetCurrentPopup();
        ASSERT_NE(popup, nullptr);
        popup->Close();
        EXPECT_EQ(links.guideNextSteps, c.steps)
            << EnumNames::ToString(c.offer) << " in " << EnumNames::ToString(c.mission) << " step " << c.step;
    }
}

}  // namespace
