// The battle's popups in the composed game, tapped as a player would in the shipped battles: a stage's
// smelt (with its minimise and restore from the screen's marker), deal and merchant (a purchase and the
// video slot through the test-advert dialog), the clear's result and its exit to the lobby; a defeat's
// retry block, its ticket retry and the exit's consolation rewards; the hero-experience dungeon's tally;
// the Gold dungeon's smelt and merchant buttons; and the fast speeds bought with a video.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BattleGameFixture.h"
#include "battle/flow/PopupBattleResult.h"
#include "battle/flow/PopupGameFast.h"
#include "battle/flow/StageRounds.h"
#include "battle/flow/UIManager.h"
#include "battle/units/HPObject.h"
#include "battle/units/Node.h"
#include "battle/units/PathGrid.h"
#include "core/ButtonUtil.h"
#include "core/CostList.h"
#include "core/DataHandler.h"
#include "data/player/RouletteData.h"
#include "data/tables/Const.h"
#include "data/tables/Deal.h"
#include "data/tables/DungeonBreak.h"
#include "data/tables/DungeonGold.h"
#include "engine/Random.h"
#include "lobby/MainManager.h"

namespace {

using Side = Character::Side;

class BattlePopupsGameTest : public app_test::BattleGameFixture {
protected:
    void SetUp() override {
        BattleGameFixture::SetUp();
        // The test profile answers videos with its yes-or-no dialog.
        GameManager::Instance()->serverType = GameManager::ServerType::Test;
        // The game clock runs (the fast speeds' video time is measured on it).
        GameManager::Instance()->dateTime = engine::DateTime::Now();
        engine::Random::Seed(5);
    }
    template <typename T>
    T* Shown() {
        Frames(2);
        return PopupManager::Instance()->GetCurrentPopup<T>();
    }
    void SetConst(const std::string& key, float value) {
        for (ConstInfo& row : Store().GetChart<Const>()->rows) {
            if (row.const_type == key)
                row.const_val = value;
        }
    }
    // Into a dungeon as its page would send the player, up to its first deploy phase.
    bool EnterDungeon(DungeonType type) {
        GameManager* game = GameManager::Instance();
        game->CurrentDungeonType = type;
        game->CurrentBattleType = BattleType::Easy;
        game->CurrentChapter = 0;
        game->CurrentStage = 1;
        CustomSceneManager::Instance()->GoScene(CustomSceneManager::Scene::Battle);
        return RunUntil([&] { return Battle() && Battle()->IsDeployPhase(); });
    }
    // The fight of the deploy phase won, up to the next deploy phase or the result.
    bool WinTheRound() {
        if (!PlayDeployPhaseWithoutOffers())
            return false;
        for (Node* cell : Battle()->BattleGrid()->GetCharacterNodes(Side::ENEMY)) {
            if (cell->character() && cell->character()->hp)
                cell->character()->hp->Damage(1000000000);
        }
        return RunUntil(
            [&] { return Battle()->shownResult || (Battle()->IsDeployPhase() && !Battle()->isBattle()); });
    }
    // Summons and fights with the offers left open: the tests answer them.
    bool PlayDeployPhaseWithoutOffers() {
        while (Battle()->hasSilver.Value() >= Battle()->sceneValues.deployCost) {
            const int silver = Battle()->hasSilver.Value();
            Battle()->RandomDeploy();
            if (Battle()->hasSilver.Value() == silver)
                break;
        }
        return Battle()->StartBattle();
    }
    // Every unit of the player's side on the field falls.
    void LoseTheFight() {
        for (Node* cell : Battle()->BattleGrid()->GetCharacterNodes(Side::PLAYER)) {
            if (cell->character() && cell->character()->hp)
                cell->character()->hp->Damage(1000000000);
        }
    }
    // The levels of the round's enemies on the field, and of its row raised by add; both in order.
    std::vector<int> EnemyLevels() {
        std::vector<int> levels;
        for (Character* unit : Battle()->others)
            levels.push_back(unit->data()->level);
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    std::vector<int> RowLevels(int add) {
        std::vector<int> levels = Battle()->CurrentRow()->enemy_lvs;
        for (int& level : levels)
            level += add;
        std::sort(levels.begin(), levels.end());
        return levels;
    }
    int LyingItems() {
        int lying = 0;
        for (Node* cell : Battle()->DeployGrid()->nodeList())
            lying += cell->battleItem != nullptr && cell->battleItem->gameObject()->activeInHierarchy();
        return lying;
    }
    bool InMain() {
        return RunUntil(
            [] { return CustomSceneManager::Instance()->currentScene == CustomSceneManager::Scene::Main; },
            600);
    }
};

TEST_F(BattlePopupsGameTest, AStagesSmeltDealAndMerchantAreTappedThroughToTheClearAndItsExit) {
    StrongHeroes();
    // Round 2 and 3 offer the bow for enemies a level higher over two rounds; round 2's merchant has its
    // third slot free for a video.
    for (DealInfo& row : Store().GetChart<Deal>()->rows)
        row.deal_tier = row.deal_id == 1 ? 1 : 5;
    for (BattleInfo& row : Store().GetChart<::Battle>()->rows) {
        if (row.chapter == 1 && row.stage == 1 && row.round >= 2)
            row.deal_tier = 1;
    }
    SetConst("merchant_slot3_ad_rate", 100);
    ASSERT_TRUE(EnterTheBattle());

    // Round 1: the smelt, minimised and restored, then smelted.
    PopupSmelt* smelt = Shown<PopupSmelt>();
    ASSERT_NE(smelt, nullptr);
    ASSERT_TRUE(Tap(*smelt, "CostItem_1"));
    const CostItem::Data chosen = smelt->rewards[1];
    Frames(30);
    Shot("battle-popup-smelt");
    ASSERT_TRUE(Tap(*smelt, "MinimizeButton"));
    EXPECT_TRUE(kit.IsTextOnScreen(TextManager::Get("Smelt/Title")));
    ASSERT_TRUE(kit.Click("waitPopupObj"));
    EXPECT_EQ(smelt->currentRewardData, chosen);
    ASSERT_TRUE(Tap(*smelt, "SmeltButton"));
    PopupReward* reward = Shown<PopupReward>();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(Tap(*reward, "Confirm"));
    EXPECT_EQ(LyingItems(), 1);
    ASSERT_TRUE(WinTheRound());

    // Round 2: the deal taken; its enemies are a level higher at once.
    PopupDeal* deal = Shown<PopupDeal>();
    ASSERT_NE(deal, nullptr);
    Frames(30);
    Shot("battle-popup-deal");
    ASSERT_TRUE(Tap(*deal, "YesButton"));
    EXPECT_EQ(EnemyLevels(), RowLevels(1));
    EXPECT_EQ(LyingItems(), 2);

    // Then its merchant: a purchase and the video slot.
    PopupMerchant* merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    ASSERT_EQ(merchant->slots.size(), 3u);
    EXPECT_EQ(merchant->slots[2]->price, 0);
    Battle()->hasSilver.SetValue(merchant->slots[0]->price);
    merchant->ReturnMinimize();
    Frames(30);
    Shot("battle-popup-merchant");
    ASSERT_TRUE(Tap(*merchant, "PurchaseButton"));
    EXPECT_TRUE(merchant->slots[0]->isSoldOut);
    EXPECT_EQ(Battle()->hasSilver.Value(), 0);
    ASSERT_TRUE(Tap(*merchant, "AdButton"));
    ASSERT_TRUE(PopupManager::Instance()->messageBox().isShown());
    ASSERT_TRUE(kit.Click("Yes"));
    EXPECT_TRUE(merchant->slots[2]->isSoldOut);
    ASSERT_TRUE(Tap(*merchant, "CloseButton"));
    Battle()->hasSilver.SetValue(20);
    ASSERT_TRUE(WinTheRound());

    // Round 3: the handicap still holds; this deal is refused.
    EXPECT_EQ(EnemyLevels(), RowLevels(1));
    deal = Shown<PopupDeal>();
    ASSERT_NE(deal, nullptr);
    ASSERT_TRUE(Tap(*deal, "NoButton"));
    EXPECT_FALSE(Battle()->costBuff.has_value());
    ASSERT_TRUE(WinTheRound());

    // The clear with its rewards; leaving it returns to the lobby.
    ASSERT_TRUE(Battle()->shownResult && Battle()->shownResult->isWin);
    PopupBattleResult* result = Shown<PopupBattleResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->win->activeSelf());
    EXPECT_FALSE(result->rewardList->GetDatas().empty());
    Frames(30);
    Shot("battle-result-clear");
    ASSERT_TRUE(Tap(*result, "ExitButton"));
    EXPECT_TRUE(InMain());
    EXPECT_TRUE(MainManager::HasInstance());
}

TEST_F(BattlePopupsGameTest, ADefeatsTicketRetryPlaysTheRoundAgainAndItsExitPaysTheConsolation) {
    NoRoundOffers();
    // Round 1 pays 25 gold, the consolation of a defeat in round 2.
    for (BattleInfo& row : Store().GetChart<::Battle>()->rows) {
        if (row.chapter == 1 && row.stage == 1 && row.round == 1) {
            row.reward_randombox_item_ids.clear();
            row.reward_item_ids = {9};
            row.reward_item_counts = {25};
        }
    }
    StrongHeroes();
    ASSERT_TRUE(EnterFromTheLobby());
    ASSERT_TRUE(WinTheRound());
    Coins().Charge(ItemType::Ticket_Stage, 1, true);
    const int tickets = Coins().GetValue(ItemType::Ticket_Stage);
    Battle()->SetCurrentLife(1);
    ASSERT_TRUE(PlayDeployPhaseWithoutOffers());
    LoseTheFight();
    PopupBattleResult* result = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] { return (result = PopupManager::Instance()->GetCurrentPopup<PopupBattleResult>()); }, 600));
    EXPECT_TRUE(result->lose->activeSelf());
    EXPECT_TRUE(result->retryObj->activeSelf());
    EXPECT_TRUE(result->loseRetryButtonAD->gameObject()->activeSelf());
    const std::string count = result->retryCountText->text();
    Frames(60);
    EXPECT_NE(result->retryCountText->text(), count);
    Frames(30);
    Shot("battle-result-defeat-retry");
    ASSERT_TRUE(Tap(*result, "RetryButton"));
    EXPECT_EQ(Coins().GetValue(ItemType::Ticket_Stage), tickets - 1);
    EXPECT_EQ(Battle()->currentRound, 2);
    EXPECT_EQ(Battle()->currentLife(), 1);
    ASSERT_TRUE(RunUntil([&] { return Battle()->IsDeployPhase(); }));

    // The second defeat: the consolation is round 1's rewards, paid on leaving.
    const std::vector<CostItem::Data> consolation =
        StageRounds::Row(DungeonType::Stage, BattleType::Easy, 1, 1, 1).row->GetRewardDatas();
    ASSERT_FALSE(consolation.empty());
    ASSERT_TRUE(PlayDeployPhaseWithoutOffers());
    LoseTheFight();
    ASSERT_TRUE(RunUntil(
        [&] { return (result = PopupManager::Instance()->GetCurrentPopup<PopupBattleResult>()); }, 600));
    const int gold = Coins().GetValue(ItemType::Gold);
    ASSERT_TRUE(Tap(*result, "ExitButton"));
    EXPECT_TRUE(InMain());
    int paid = 0;
    for (const CostItem::Data& item : consolation)
        paid += item.itemType == ItemType::Gold ? item.amount : 0;
    EXPECT_EQ(Coins().GetValue(ItemType::Gold), gold + paid);
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
}

TEST_F(BattlePopupsGameTest, TheHeroExperienceDungeonEndsInItsTally) {
    NoRoundOffers();
    for (DungeonBreakInfo& row : Store().GetChart<DungeonBreak>()->rows)
        row.smelt_tier = 0;
    StrongHeroes();
    ASSERT_TRUE(EnterDungeon(DungeonType::EXP_Hero));
    for (int round = 0; round < 6 && !Battle()->shownResult; ++round)
        ASSERT_TRUE(WinTheRound());
    ASSERT_TRUE(Battle()->shownResult && Battle()->shownResult->isExpResult);
    PopupBattleResult* result = Shown<PopupBattleResult>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->expObj->activeSelf());
    EXPECT_TRUE(kit.IsTextOnScreen(result->expResultText->text()));
    Frames(30);
    Shot("battle-result-exp-tally");
}

TEST_F(BattlePopupsGameTest, TheGoldDungeonsSmeltButtonPaysAndItsMerchantButtonKeepsItsStock) {
    for (DungeonGoldInfo& row : Store().GetChart<DungeonGold>()->rows) {
        row.smelt_tier = 1;
        row.merchant_tier = 1;
    }
    ASSERT_TRUE(EnterDungeon(DungeonType::Gold));
    Frames(2);
    Battle()->hasSilver.SetValue(20);
    const int smeltCost = Store().GetChart<DungeonGold>()->rows.front().smelt_cost;
    ASSERT_TRUE(kit.Click("smeltButtonObj"));
    EXPECT_EQ(Battle()->hasSilver.Value(), 20 - smeltCost);
    PopupSmelt* smelt = Shown<PopupSmelt>();
    ASSERT_NE(smelt, nullptr);
    ASSERT_TRUE(Tap(*smelt, "CostItem_0"));
    ASSERT_TRUE(Tap(*smelt, "SmeltButton"));
    ASSERT_TRUE(AnswerOffers());

    ASSERT_TRUE(kit.Click("merchantButtonObj"));
    PopupMerchant* merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    EXPECT_TRUE(merchant->refreshButtonObj->activeSelf());
    const int silver = Battle()->hasSilver.Value();
    ASSERT_TRUE(Tap(*merchant, "RefreshButton"));
    EXPECT_EQ(Battle()->hasSilver.Value(), silver - PopupMerchant::RefreshCost());
    const auto stock = merchant->slots;
    ASSERT_TRUE(Tap(*merchant, "CloseButton"));
    ASSERT_TRUE(kit.Click("merchantButtonObj"));
    merchant = Shown<PopupMerchant>();
    ASSERT_NE(merchant, nullptr);
    EXPECT_EQ(merchant->slots, stock);
}

TEST_F(BattlePopupsGameTest, AVideoForTheFastSpeedsMakesTheSpeedButtonStep) {
    NoRoundOffers();
    ASSERT_TRUE(EnterFromTheLobby());
    ASSERT_TRUE(kit.Click("SpeedButton"));
    PopupGameFast* fast = Shown<PopupGameFast>();
    ASSERT_NE(fast, nullptr);
    Frames(30);
    Shot("battle-popup-gamefast");
    ASSERT_TRUE(Tap(*fast, "AdvertiseButton"));
    ASSERT_TRUE(kit.Click("Yes"));
    EXPECT_EQ(Battle()->currentTimeScaleIdx(), 1);
    EXPECT_GT(Store().GetTable<RouletteData>()->GetGameFastRemainTime(), 0);
    EXPECT_TRUE(kit.IsTextOnScreen(UIManager::Instance()->timeScaleText));
    ASSERT_TRUE(kit.Click("SpeedButton"));
    EXPECT_EQ(Shown<PopupGameFast>(), nullptr);
    EXPECT_NE(Battle()->currentTimeScaleIdx(), 1);
}

}  // namespace
