// The round loop: the fight start's snapshot, resume file and event; the board of a round; the result step
// and its timing; clears with their rewards and progress; losses, retries and the defeat; the Gold tower
// and timer; give-up; and the analytics events of the loop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BattleSceneFixture.h"
#include "battle/flow/Obstacle.h"
#include "battle/units/CharacterSpirit.h"
#include "core/AnalyticsManager.h"
#include "core/AnalyticsService.h"
#include "core/FakeCoreLinks.h"
#include "core/PopupManager.h"
#include "data/player/ShopData.h"
#include "data/player/SpiritData.h"
#include "data/tables/WorldTree.h"
#include "engine/Settings.h"

namespace {

using flow_test::BattleSceneFixture;
using Side = Character::Side;
using flow_test::Params;

// These tests drive a complete battle scene by hand. A test enters a battle, puts heroes on the
// field, starts the fight, ends it by killing one side, and then steps the world past the delayed
// result step. What came of it is read from the battle and screen objects, the recorded popups,
// the resume file and the analytics file. Later rounds are reached either by playing on or by
// planting a resume record before the scene is built. Frame counts matter: a fight's outcome is
// known at once, while the next round or the result popup comes about three seconds later.
class BattleRoundTest : public BattleSceneFixture {
protected:
    // Strong heroes on the first field cells that are free (a restored formation keeps its own), the fight
    // started.
    void Fight(int heroes = 3, int level = 40) {
        // The ids cycle through 1001, 1002 and 1003, so a fourth hero would be 1001 again. Later
        // rounds call this again with the earlier heroes already back on their cells, which is why
        // taken cells are skipped.
        for (int x = 1; x <= heroes; ++x) {
            if (!Field().GetNode(x, 1)->character())
                Hero(x, 1, 1001 + (x - 1) % 3, level);
        }
        // A failed ASSERT in a helper returns from the helper alone, so the calling test would
        // carry on without a fight.
        ASSERT_TRUE(battle->StartBattle());
    }
    // Enters a stage at a given round through a resume record of an empty board.
    void EnterAtRound(int round, int life = 3) {
        // The record has to be on disk before Enter, because building the scene is what picks it
        // up. Its chapter, stage and type match the Enter call below, and the isLoadBattle check
        // proves the battle resumed instead of starting afresh at round 1.
        LastData record;
        record.dungeonType = DungeonType::Stage;
        record.battleType = BattleType::Easy;
        record.chapter = 1;
        record.stage = 1;
        record.round = round;
        record.silver = 0;
        record.life = life;
        record.deployCount = 3;
        DataHandler::SaveData(record.ToJson(), LastData::fileName);
        Enter(DungeonType::Stage, 1, 1);
        ASSERT_TRUE(battle->isLoadBattle);
    }
};

TEST_F(BattleRoundTest, TheFightStartWritesTheRecordAndItsEventEvenWhenRefused) {
    StartAnalytics();
    Enter(DungeonType::Stage, 1, 1);
    PopupManager::Instance();
    // With no hero on the field the start is refused, yet the record and the event are still
    // written. The checks below therefore find a record with an empty board, then a second one
    // holding the hero.
    EXPECT_FALSE(battle->StartBattle());
    EXPECT_FALSE(battle->isBattle());
    std::optional<LastData> record = FileRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(std::make_tuple(record->round, record->silver, record->life, record->deployCount),
              std::make_tuple(1, 4, 3, 3));
    EXPECT_TRUE(record->battle.empty());
    Hero(3, 2, 1002, 1, 2);
    ASSERT_TRUE(battle->StartBattle());
    record = FileRecord();
    ASSERT_TRUE(record);
    ASSERT_EQ(record->battle.size(), 1u);
    // The key is the cell as column_row, so the hero placed at (3, 2) is stored under "3_2".
    EXPECT_EQ(record->battle[0].first, "3_2");
    EXPECT_EQ(Events("log_round_setting"),
              (std::vector<Params>{{{"stage", "1"}, {"camp", "3"}, {"hero", ""}},
                                   {{"stage", "1"}, {"camp", "3"}, {"hero", "1002_2_10"}}}));
}

TEST_F(BattleRoundTest, NoRecordIsWrittenWhileTheTutorialRuns) {
    core_test::FakeCoreLinks links;
    links.hasGuide = true;
    // The fixture's SetUp marks the tutorial as skipped, so it is switched back on here before the
    // scene is built.
    store.GetTable<MissionData>()->isSkipGuide = false;
    Enter(DungeonType::Stage, 1, 1);
    Hero(1, 1);
    ASSERT_TRUE(battle->StartBattle());
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    // The snapshot for the next round is taken all the same.
    ASSERT_EQ(battle->lastDataBattle.size(), 1u);
    // This compares pointers: the snapshot holds the unit's own record, not a copy with equal
    // values.
    EXPECT_EQ(battle->lastDataBattle[0].second.character, Field().GetNode(1, 1)->character()->data());
}

TEST_F(BattleRoundTest, TheDeadComeBackNextRoundAsTheSameRecords) {
    Enter(DungeonType::Stage, 1, 1);
    Fight();
    // Holding the shared records keeps them comparable after their units are gone. The later check
    // pairs records[x - 1] with column x, so it relies on the list of own units following the
    // order of deployment.
    std::vector<Character::DataPtr> records;
    for (Character* unit : battle->ours)
        records.push_back(unit->data());
    battle->ours.front()->hp->Damage(1000000000);  // one hero falls
    KillAll(Side::ENEMY);
    // This covers the three-second wait before the next round plus the further second before the
    // view starts to lower.
    RunSeconds(4.1f);
    ASSERT_EQ(battle->currentRound, 2);
    ASSERT_TRUE(battle->IsDeployPhase());
    for (int x = 1; x <= 3; ++x) {
        Character* unit = Field().GetNode(x, 1)->character();
        ASSERT_NE(unit, nullptr) << x;
        EXPECT_EQ(unit->data(), records[static_cast<size_t>(x - 1)]) << x;
        EXPECT_TRUE(unit->IsAlive()) << x;
    }
}

// All cases share one scene. A unit carrying the doppelganger's resource name waits in column 7,
// and starting the fight must turn it into a weakened copy of the best hero.
TEST_F(BattleRoundTest, TheDoppelgangerCopiesTheHeroFirstByGradeThenEquipmentLevelAndTier) {
    SpiritData* spirits = store.GetTable<SpiritData>();
    spirits->Charge(4001, 1);
    spirits->Equip(0, 4001);
    Enter(DungeonType::Stage, 1, 1);
    ASSERT_NE(battle->spirit, nullptr);
    BuffInfo copyBuff;
    copyBuff.buff_type = BuffType::Doppelganger;
    copyBuff.buff_val = 50;
    battle->spirit->artifactBuffs.push_back(copyBuff);
    // An equipTier of 0 means the hero carries no equipment.
    struct Unit {
        int id, level, grade, equipTier;
    };
    struct Case {
        std::vector<Unit> heroes;
        size_t model;
    };
    // In the first case 1001 has the highest level, 9, but loses on grade 1 against 2. Of the two
    // grade 2 heroes without equipment, 1003 at level 5 beats 1002 at level 1, so the model is
    // index 2.
    const std::vector<Case> cases = {
        {{{1001, 9, 1, 0}, {1002, 1, 2, 0}, {1003, 5, 2, 0}}, 2},  // grade, then level
        {{{1001, 9, 2, 0}, {1002, 1, 2, 2}}, 1},                   // equipment beats level
        {{{1001, 3, 2, 1}, {1002, 3, 2, 1}, {1003, 3, 2, 1}}, 0},  // a full tie keeps the list order
        {{{1004, 3, 2, 0}, {1001, 3, 2, 0}}, 0},                   // the higher tier (1004's) wins
    };
    for (const Case& c : cases) {
        // Clears the heroes and the copy of the previous case, which would otherwise compete as
        // models or occupy the cells needed now.
        for (int x = 1; x <= 7; ++x)
            Field().GetNode(x, 1)->SetEmpty();
        // The name marks this unit as the one to be replaced. Its own id, level and grade are
        // 1001, 1 and 1, which differ from the expected model in each case.
        auto placeholder = std::make_shared<Character::Data>(1001, 1, 1);
        placeholder->resName = battle->DoppleName();
        ASSERT_NE(battle->DeployCharacter(placeholder, *Field().GetNode(7, 1), false), nullptr);
        for (size_t i = 0; i < c.heroes.size(); ++i) {
            const Unit& u = c.heroes[i];
            Character* hero = Hero(static_cast<int>(i) + 1, 1, u.id, u.level, u.grade);
            if (u.equipTier > 0)
                hero->data()->equipments.push_back(*Equipment::Data::Find(EquipmentType::Sword, u.equipTier));
        }
        const Unit& model = c.heroes[c.model];
        ASSERT_TRUE(battle->StartFight());
        // The cell is read again after the start, so the checks look at whichever unit stands
        // there once the copy has been made.
        Character* copy = Field().GetNode(7, 1)->character();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(std::make_tuple(copy->data()->id, copy->data()->level, copy->data()->grade),
                  std::make_tuple(model.id, model.level, model.grade));
        // The copy takes id, level and grade but not the equipment, even when equipment decided
        // the choice. Its percent is the buff's value, 50.
        EXPECT_TRUE(copy->data()->equipments.empty());
        EXPECT_EQ(copy->data()->percent, 50.0f);
        EXPECT_NE(std::find(battle->ours.begin(), battle->ours.end(), copy), battle->ours.end());
        // One more than the heroes placed: the copy takes the placeholder's place in the list and
        // does not join it as an extra unit.
        EXPECT_EQ(battle->ours.size(), c.heroes.size() + 1);
        // Ends the fight so that the next case can deploy and start again in the same scene.
        battle->SetBattle(false);
    }
}

TEST_F(BattleRoundTest, EnemiesAndObstaclesStandOnTheirRowsCells) {
    Enter(DungeonType::Stage, 1, 2);
    // Units lists a character once even if it covers several cells, so this counts enemies and not
    // occupied cells.
    const size_t enemies = Units(Side::ENEMY).size();
    EXPECT_EQ(enemies, 2u);
    // D3: column 3, row 4 (D) above the 3 deploy rows.
    Node* rock = Field().GetNode(3, 7);
    ASSERT_NE(rock->obstacle(), nullptr);
    EXPECT_EQ(std::make_tuple(rock->obstacle()->gridX, rock->obstacle()->gridY), std::make_tuple(3, 7));
    EXPECT_FALSE(rock->isWalkable());
    // Set again, the round finds every cell taken: no enemy or obstacle more.
    battle->SetStageMonster();
    EXPECT_EQ(Units(Side::ENEMY).size(), enemies);
}

TEST_F(BattleRoundTest, TheArtifactBossIsTheFirstEnemyCellInGridOrder) {
    Enter(DungeonType::Artifact, 0, 1);
    std::vector<Node*> cells = Field().GetCharacterNodes(Side::ENEMY);
    ASSERT_FALSE(cells.empty());
    Character* boss = cells.front()->character();
    const int hp = static_cast<int>(boss->data()->stat->hp);
    // The boss is at full health, so the current and the maximum value in the text are the same
    // number.
    EXPECT_EQ(screen->bossHpText, std::to_string(hp) + " / " + std::to_string(hp));
    EXPECT_TRUE(screen->bossHpShown);
}

TEST_F(BattleRoundTest, TheResultStepWaitsThreeSecondsForTheNextRoundAndOneMoreForTheView) {
    Enter(DungeonType::Stage, 1, 1);
    // Entering the battle already opened round 1's offers. Without this the list could not show
    // when round 2's offers arrive.
    popups.offers.clear();
    Fight();
    const int silver = battle->hasSilver.Value();
    KillAll(Side::ENEMY);
    EXPECT_EQ(battle->hasSilver.Value(), silver + 4);  // round 1's silver_success
    // Enter leaves the view lowered, at 1. Starting again from 0 makes the next lowering visible.
    screen->verticalPos = 0;
    // RunSeconds makes 174 frames of 2.9 seconds and 12 of 0.2, so the two round checks sit just
    // before and just after the step at 180 frames.
    RunSeconds(2.9f);
    EXPECT_EQ(battle->currentRound, 1);
    RunSeconds(0.2f);
    EXPECT_EQ(battle->currentRound, 2);
    EXPECT_EQ(battle->currentLife(), 6);  // + round 2's lives
    EXPECT_EQ(screen->verticalPos, 0.0f);
    EXPECT_TRUE(popups.offers.empty());
    // One second more, then the view takes a second to lower; the offers open once it is down.
    RunSeconds(1.5f);
    // About 4.6 seconds after the win the view is partway down: it starts at about 4 and arrives
    // at about 5. The next 0.6 seconds take the total to 5.2, past its arrival.
    EXPECT_GT(screen->verticalPos, 0.0f);
    EXPECT_TRUE(popups.offers.empty());
    RunSeconds(0.6f);
    EXPECT_EQ(screen->verticalPos, 1.0f);
    EXPECT_EQ(popups.offers, (std::vector<std::pair<RoundBonusType, int>>{{RoundBonusType::Merchant, 1}}));
}

TEST_F(BattleRoundTest, AClearForgetsTheRecordBeforeItPaysAndRecordsTheClear) {
    StartAnalytics();
    EnterAtRound(3);
    // The world tree's boss-round silver.
    WorldTreeInfo boss;
    boss.status_type = WorldTreeStatusType::Silver_Stage_Boss_INC;
    boss.status_val = 5;
    battle->currentWorldTrees = {boss};
    const int gold = Coins().GetValue(ItemType::Gold);
    Fight();
    // Read after the start and before the kill, so the sum checked below holds just what the win
    // and the result step pay.
    const int silver = battle->hasSilver.Value();
    KillAll(Side::ENEMY);
    RunSeconds(3.1f);
    ASSERT_EQ(popups.results.size(), 1u);
    const auto& result = popups.results[0];
    EXPECT_TRUE(result.isWin);
    // The popup recorder looks for the resume file at the moment it receives the result, which
    // proves the order: the record is deleted first, then the result is shown.
    EXPECT_FALSE(result.recordLeft);
    EXPECT_EQ(result.gold, gold);  // not paid yet when handed over
    EXPECT_EQ(result.rewards.size(), 3u);
    EXPECT_EQ(Coins().GetValue(ItemType::Gold), gold + 250);  // the last round's reward
    EXPECT_EQ(store.GetTable<StageData>()->GetClearStage(BattleType::Easy, 1), 1);
    // Round 3 is the last of this stage, so the clear leaves the number where it is.
    EXPECT_EQ(battle->currentRound, 3);
    // The boss-round silver is paid after a clear too, and the view still lowers.
    EXPECT_EQ(battle->hasSilver.Value(), silver + 6 + 5);
    screen->verticalPos = 0;
    RunSeconds(2.1f);
    EXPECT_EQ(screen->verticalPos, 1.0f);
    // The ended battle keeps no record, whatever is pressed.
    EXPECT_FALSE(battle->IsDeployPhase());
    // With an empty board in the deploy phase a refused start still writes a record. After a clear
    // it must not, or a finished stage could be resumed.
    EXPECT_FALSE(battle->StartBattle());
    EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
    EXPECT_EQ(Events("log_round_clear").size(), 1u);
    EXPECT_EQ(Events("log_stage_clear"), (std::vector<Params>{{{"stage", "3"}, {"count", "3"}}}));
}

TEST_F(BattleRoundTest, TheSpiritsBossSilverComesOnEnteringTheBossRoundAndTheTreesAfterEveryStepThere) {
    SpiritData* spirits = store.GetTable<SpiritData>();
    spirits->Charge(4001, 1);
    spirits->Equip(0, 4001);
    EnterAtRound(2);
    ASSERT_NE(battle->spirit, nullptr);
    // Both bonuses are added after the scene is built, straight into the lists the battle reads.
    // Their different values, 7 and 5, show in the totals which of them was paid.
    BuffInfo spiritBoss;
    spiritBoss.buff_type = BuffType::Silver_Stage_Boss_INC;
    spiritBoss.buff_val = 7;
    battle->spirit->artifactBuffs.push_back(spiritBoss);
    WorldTreeInfo treeBoss;
    treeBoss.status_type = WorldTreeStatusType::Silver_Stage_Boss_INC;
    treeBoss.status_val = 5;
    battle->currentWorldTrees = {treeBoss};
    // Round 2 won (5 silver): entering the boss round pays both bonuses.
    Fight();
    int silver = battle->hasSilver.Value();
    KillAll(Side::ENEMY);
    RunSeconds(3.1f);
    ASSERT_EQ(battle->currentRound, 3);
    // The 5 for winning round 2 comes at the kill. The spirit's 7 and the tree's 5 follow in the
    // result step, 17 in all.
    EXPECT_EQ(battle->hasSilver.Value(), silver + 5 + 7 + 5);
    // Round 3 won (6 silver) clears the stage: the tree's bonus again, the spirit's not.
    Fight();
    silver = battle->hasSilver.Value();
    KillAll(Side::ENEMY);
    RunSeconds(3.1f);
    ASSERT_EQ(popups.results.size(), 1u);
    // Just 11 this time: 6 for the win and the tree's 5. A spirit bonus tied to being in the boss
    // round, and not to entering it, would make it 18.
    EXPECT_EQ(battle->hasSilver.Value(), silver + 6 + 5);
}

TEST_F(BattleRoundTest, ALossWithNoLivesLeftKeepsThemAtZeroAndAPaidRetryStillPlays) {
    Enter(DungeonType::Stage, 1, 1);
    // Starting from zero shows that a further loss does not take the count to -1. The retry would
    // then lead to 0 lives instead of 1.
    battle->SetCurrentLife(0);
    Fight(1, 1);
    KillAll(Side::PLAYER);
    EXPECT_EQ(battle->currentLife(), 0);
    RunSeconds(4.1f);
    ASSERT_EQ(popups.results.size(), 1u);
    EXPECT_FALSE(popups.results[0].isWin);
    battle->RetryBattle();
    EXPECT_EQ(battle->currentLife(), 1);
    EXPECT_TRUE(battle->IsDeployPhase());
}

TEST_F(BattleRoundTest, EveryLossCostsALifeAndTheLastShowsTheDefeatWithThePreviousRoundsRewards) {
    StartAnalytics();
    // Round 2 of the stage pays 77 gold, so a defeat in round 3 hands those out.
    PatchTable(
        "Battle", R"("battle_id": {"S": "2"})",
        R"("battle_id": {"S": "2"}, "reward_item_ids": {"S": "9"}, "reward_item_counts": {"S": "77"})");
    // A resumed round keeps the record's lives without adding the round's own, so the two losses
    // run 2, 1, 0 and the second one ends the battle.
    EnterAtRound(3, 2);
    for (int loss = 1; loss <= 2; ++loss) {
        Fight(1, 1);
        KillAll(Side::PLAYER);
        EXPECT_EQ(battle->currentLife(), 2 - loss);
        RunSeconds(4.1f);
    }
    ASSERT_EQ(popups.results.size(), 1u);
    EXPECT_FALSE(popups.results[0].isWin);
    EXPECT_EQ(popups.results[0].retryCount, 1);
    ASSERT_EQ(popups.results[0].rewards.size(), 1u);
    // The 77 belongs to round 2, the last round completed, and not to round 3, where the defeat
    // happens.
    EXPECT_EQ(popups.results[0].rewards[0].amount, 77);
    EXPECT_FALSE(battle->IsDeployPhase());
    // Both losses log a round defeat, but just the one that used up the last life logs a stage
    // defeat.
    EXPECT_EQ(Events("log_round_defeat").size(), 2u);
    EXPECT_EQ(Events("log_stage_defeat").size(), 1u);
    // A paid retry plays the round again with one life.
    battle->RetryBattle();
    EXPECT_EQ(battle->currentLife(), 1);
    EXPECT_TRUE(battle->IsDeployPhase());
    EXPECT_EQ(battle->currentRound, 3);
}

TEST_F(BattleRoundTest, ADefeatInTheFirstRoundHasNoRewards) {
    Enter(DungeonType::Stage, 1, 1);
    // A single life makes the first loss the final one. In round 1 there is no earlier round whose
    // rewards could be handed out.
    battle->SetCurrentLife(1);
    Fight(1, 1);
    KillAll(Side::PLAYER);
    RunSeconds(3.1f);
    ASSERT_EQ(popups.results.size(), 1u);
    EXPECT_TRUE(popups.results[0].rewards.empty());
    EXPECT_EQ(battle->currentLife(), 0);
}

TEST_F(BattleRoundTest, AHeroExperienceLossRunsAsAWin) {
    Enter(DungeonType::EXP_Hero, 0, 1);
    Fight(1, 1);
    KillAll(Side::PLAYER);
    EXPECT_EQ(battle->loseRound, 1);
    EXPECT_EQ(battle->currentLife(), 1);
    RunSeconds(4.1f);
    // The loss is counted in loseRound, yet the battle moves on to round 2 and the lives rise from
    // 1 to 3, where an ordinary loss would replay the round.
    EXPECT_EQ(battle->currentRound, 2);
    EXPECT_EQ(battle->currentLife(), 3);
    EXPECT_TRUE(popups.results.empty());
}

TEST_F(BattleRoundTest, TheGoldTowersDeathLosesAtOnceAndARetryBuildsANewTower) {
    Enter(DungeonType::Gold, 0, 1);
    // With two lives the tower's death leaves one, so the result step sets the round up again
    // instead of showing the defeat.
    battle->SetCurrentLife(2);
    Fight();
    Character* tower = battle->dungeonDefenseTower;
    ASSERT_NE(tower, nullptr);
    tower->hp->Damage(1000000000);
    // No frame has run since the damage, so the fight ends, the life is taken and the tower
    // pointer is cleared within the Damage call itself.
    EXPECT_FALSE(battle->isBattle());
    EXPECT_EQ(battle->lastResult, BattleManager::FightResult::Lose);
    EXPECT_EQ(battle->dungeonDefenseTower, nullptr);
    EXPECT_EQ(battle->currentLife(), 1);
    RunSeconds(3.1f);
    ASSERT_NE(battle->dungeonDefenseTower, nullptr);
    // The new tower has full health, and the timer is back at its 60-second limit.
    EXPECT_EQ(battle->dungeonDefenseTower->CurrentHp(), 3000);
    EXPECT_EQ(battle->remainTime, 60);
}

TEST_F(BattleRoundTest, GoldRewardsScaleWithTheTowersHpInSinglePrecision) {
    PatchTable("DungeonGold", R"("reward_item_counts": {"S": "5000"})",
               R"("reward_item_counts": {"S": "100"})");
    struct Case {
        int max;
        float fraction;
        int gold;
    };
    // The reward is patched to 100 gold. In float, 100 times 0.29f rounds to exactly 29, while in
    // double it is 28.999999 and would be cut to 28. A third of 100 is 33.33, which gives 33.
    for (const Case& c : {Case{100, 0.29f, 29}, Case{3, 1.0f / 3.0f, 33}}) {
        Enter(DungeonType::Gold, 0, 1);
        Fight();
        battle->dungeonDefenseTower->hp->Set(c.max, c.fraction);
        KillAll(Side::ENEMY);
        RunSeconds(3.1f);
        ASSERT_EQ(popups.results.size(), 1u);
        ASSERT_EQ(popups.results[0].rewards.size(), 1u);
        EXPECT_EQ(popups.results[0].rewards[0].amount, c.gold) << c.max;
        // The popup recorder outlives the scene, so its list is emptied for the next case's check
        // of exactly one result.
        popups.results.clear();
        Leave();
    }
}

TEST_F(BattleRoundTest, TheGoldTimerLosesAfterItsLimitPlusOneWaitsUnlessTheFightWasWon) {
    PatchTable("DungeonGold", R"("limit_time": {"S": "60"})", R"("limit_time": {"S": "3"})");
    Enter(DungeonType::Gold, 0, 1);
    battle->SetCurrentLife(2);
    Fight();
    // With nobody able to die, the timer is what ends this fight.
    MakeEveryoneImmortal();
    RunSeconds(3.9f);
    EXPECT_TRUE(battle->isBattle());
    // The limit of 3 has counted down to 0, but one more wait follows before the loss, which comes
    // at 4 seconds. The checks at 3.9 and 4.1 seconds lie on either side of it.
    EXPECT_EQ(screen->remainTime, 0);
    RunSeconds(0.2f);
    EXPECT_FALSE(battle->isBattle());
    EXPECT_EQ(battle->lastResult, BattleManager::FightResult::Lose);
    EXPECT_EQ(screen->remainTime, -1);
    RunSeconds(4.0f);
    ASSERT_TRUE(battle->IsDeployPhase());
    // KillAll works through damage, which an immortal unit would survive.
    MakeEveryoneImmortal(false);
    // Won in the last second: the timer's turn finds no fight and the win stands.
    Fight();
    RunSeconds(3.5f);
    KillAll(Side::ENEMY);
    // The timer's turn at 4 seconds falls inside this second, which runs from 3.5 to 4.5, and well
    // before the win's own result step. The life count stays at the 1 left by the earlier loss.
    RunSeconds(1.0f);
    EXPECT_EQ(battle->lastResult, BattleManager::FightResult::Win);
    EXPECT_EQ(battle->currentLife(), 1);
}

TEST_F(BattleRoundTest, GivingUpRefundsTheTicketOnceAndLeaves) {
    StartAnalytics();
    // Gives the scene manager an empty Main scene, so that leaving the battle has somewhere to go.
    engine::SceneManager::Register(1, "Main", [] {});
    CustomSceneManager* scenes = CustomSceneManager::Instance();
    struct Case {
        DungeonType type;
        ItemType ticket;
        bool fast;
        const char* logType;
        const char* speed;
    };
    for (const Case& c : {Case{DungeonType::Stage, ItemType::Ticket_Stage, false, nullptr, ""},
                          Case{DungeonType::Gold, ItemType::Ticket_Gold, false, "0", "1"},
                          Case{DungeonType::Artifact, ItemType::Ticket_Artifact, true, "2", "1.5"}}) {
        // The ad-free flag together with speed index 1 makes the Artifact fight run at 1.5, so
        // that case also shows the time scale returning to 1.
        store.GetTable<ShopData>()->isAdsFree = c.fast;
        engine::Settings::SetInt("LastBattleSpeedIdx", c.fast ? 1 : 0);
        Enter(c.type, c.type == DungeonType::Stage ? 1 : 0, 1);
        // This value comes back as bf_ticket in the events, while af_ticket is the count after the
        // refund.
        game->lastTicket = 2;
        Fight();
        // Makes sure a resume file exists, so that its absence after giving up proves it was
        // deleted.
        DataHandler::SaveData("{}", LastData::fileName);
        const int tickets = Coins().GetValue(c.ticket);
        battle->GiveUp();
        // The second call must change nothing: one ticket comes back, not two, and each dungeon
        // logs a single event.
        battle->GiveUp();
        EXPECT_EQ(Coins().GetValue(c.ticket), tickets + 1);
        EXPECT_FALSE(battle->isBattle());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(DataHandler::ReadData(LastData::fileName));
        EXPECT_EQ(scenes->TargetScene(), CustomSceneManager::Scene::Main);
        // Gives the scene switch time to run. Leave copes with roots that the switch has already
        // destroyed.
        Frames(60);
        Leave();
    }
    // Three battles were given up but two events are expected, because a stage writes no dungeon
    // result.
    EXPECT_EQ(Events("log_dg_result"), (std::vector<Params>{{{"type", "0"},
                                                             {"stage", "1"},
                                                             {"result", "3"},
                                                             {"speed", "1"},
                                                             {"bf_ticket", "2"},
                                                             {"af_ticket", "4"}},
                                                            {{"type", "2"},
                                                             {"stage", "1"},
                                                             {"result", "3"},
                                                             {"speed", "1.5"},
                                                             {"bf_ticket", "2"},
                                                             {"af_ticket", "4"}}}));
}

TEST_F(BattleRoundTest, AClearedDungeonLogsItsResultWithTheRewardsInOrder) {
    StartAnalytics();
    Enter(DungeonType::Gold, 0, 1);
    game->lastTicket = 3;
    Fight();
    KillAll(Side::ENEMY);
    RunSeconds(3.1f);
    const std::vector<Params> events = Events("log_dg_result");
    ASSERT_EQ(events.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : events[0])
        keys.push_back(key);
    // A clear has the same six leading fields as giving up, followed by four about the reward. The
    // index checks below depend on this order.
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "stage", "result", "speed", "bf_ticket", "af_ticket",
                                              "reward_type", "before_quan", "reward_quan", "after_quan"}));
    EXPECT_EQ(events[0][0].second, "0");
    // A win is logged as result 1, where giving up logs 3.
    EXPECT_EQ(events[0][2].second, "1");
    EXPECT_EQ(events[0][6].second, "Currency_9");
    EXPECT_EQ(store.GetTable<StageData>()->GetClearDungeon(DungeonType::Gold), 1);
}

}  // namespace
