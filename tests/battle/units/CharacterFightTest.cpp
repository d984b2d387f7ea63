// The unit's life cycle and fight loop on an open field: attack choice by mana, cooldown and silence,
// what Init resets and hands out again, walking one cell per step with a new search after each, the
// turn-back wait, failed searches, roots and taunts, deaths and resurrections, and the forced moves.
#include <gtest/gtest.h>

#include "FightFixture.h"
#include "battle/units/CharacterMove.h"
#include "data/tables/AttackInfo.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace {

using Side = Character::Side;
using State = Character::State;
using Direction = Character::Direction;

// The lowered cost belongs to the unit: 100 less 25 % is 75 for one hero, while the other hero and
// the chart row both stay at 100. Writing the reduction into the row would make the skill cheaper
// for everyone who uses it.
TEST_F(FightTest, TheAttackIsChosenByManaAgainstTheUnitsOwnCostCooldownAndSilence) {
    Character* cheap = Hero(1, 1);
    cheap->buff.ReceiveBuff(BuffType::MP_Cost_DEC, 25, 0);
    cheap->Init();
    Character* plain = Hero(6, 6);
    ASSERT_NE(cheap->skillAttack.info, nullptr);
    EXPECT_FLOAT_EQ(cheap->skillCost, 75);
    EXPECT_FLOAT_EQ(plain->skillCost, 100);
    EXPECT_FLOAT_EQ(cheap->skillAttack.info->cost_mp, 100);  // the shared row is never lowered
    EXPECT_EQ(cheap->manaMax, 100);

    struct Case {
        const char* what;
        float mana;
        float skillCool, normalCool;
        bool silenced;
        // Results are compared by address, so GetAttackData must return the unit's own attack data
        // and not a copy. The threshold is inclusive: 75 mana buys the skill and 74.9 does not.
        // Any cooldown left blocks an attack, and with both cooling the result is null, which
        // callers have to handle.
        const Character::AttackData* expected;
    } cases[] = {
        {"mana at the lowered cost", 75, 0, 0, false, &cheap->skillAttack},
        {"mana just below it", 74.9f, 0, 0, false, &cheap->normalAttack},
        {"skill cooling", 100, 0.5f, 0, false, &cheap->normalAttack},
        {"silenced at full mana", 100, 0, 0, true, &cheap->normalAttack},
        {"both cooling", 100, 0.5f, 0.5f, false, nullptr},
    };
    for (const Case& c : cases) {
        // Removes the silence of an earlier case; it was given without a time limit and would
        // otherwise carry over.
        cheap->buff.RemoveBuff(BuffType::Silence);
        cheap->SetMana(c.mana);
        cheap->skillAttack.currentCool = c.skillCool;
        cheap->normalAttack.currentCool = c.normalCool;
        if (c.silenced)
            cheap->buff.ReceiveDebuff(BuffType::Silence, 1, 0, nullptr);
        EXPECT_EQ(cheap->GetAttackData(), c.expected) << c.what;
    }
    EXPECT_FLOAT_EQ(cheap->mana, 100);  // a silenced unit keeps its mana
}

// Init has to work on a unit that comes back with the state of its last fight, on either side.
// Each field below is first given a value that a fresh unit would not have, so a reset left out of
// Init shows up as a failure.
TEST_F(FightTest, InitResetsWhatAPooledUnitCarriedOnEverySide) {
    // Set before the hero is deployed, because deploying already hands out the starting mana.
    board.worldTreeStartMana = 40;
    Character* hero = Hero(1, 1);
    Character* goblin = Goblin(6, 6);
    EXPECT_FLOAT_EQ(hero->mana, 40);  // 40 % of the skill's cost
    EXPECT_FLOAT_EQ(goblin->mana, 0);
    for (Character* unit : {hero, goblin}) {
        unit->SetMana(90);
        unit->targetNode = Cell(3, 3);
        unit->prePaths = {engine::Vector3(1, 1, 0), engine::Vector3(2, 2, 0)};
        unit->findPathFailCount = 2;
        unit->isPathFinding = true;
        unit->path.emplace(std::vector<engine::Vector3>{Cell(2, 2)->worldPosition});
        unit->buff.usedAbsoluteDefenseCount = 2;
        unit->skillCount = 4;
        unit->attackCount = 3;
        unit->isBattle = true;
        unit->normalAttack.currentCool = 1;
        unit->skillAttack.currentCool = 1;
        unit->state = State::ATTACK;
        unit->Init();
        EXPECT_EQ(unit->targetNode, nullptr);
        EXPECT_FALSE(unit->prePaths[0] || unit->prePaths[1]);
        EXPECT_EQ(unit->findPathFailCount, 0);
        EXPECT_FALSE(unit->isPathFinding);
        EXPECT_FALSE(unit->path);
        EXPECT_EQ(unit->buff.usedAbsoluteDefenseCount, 0);
        EXPECT_EQ(unit->skillCount, 0);
        EXPECT_EQ(unit->attackCount, 0);
        EXPECT_FALSE(unit->isBattle);
        EXPECT_EQ(unit->normalAttack.currentCool, 0);
        EXPECT_EQ(unit->skillAttack.currentCool, 0);
        EXPECT_EQ(unit->state, State::IDLE);
        EXPECT_EQ(unit->direction(), Direction::Right);
    }
    // The 90 mana set above is replaced by the starting amount, not added to it, and enemies get
    // no share of the world tree's bonus.
    EXPECT_FLOAT_EQ(hero->mana, 40);
    EXPECT_FLOAT_EQ(goblin->mana, 0);
}

// A unit that was still disarmed when its last fight ended would lose its items for good if Init
// did not move them back from backupEquipments. HP goes to the full 100 whatever was lost before.
TEST_F(FightTest, InitFillsHPAndBringsBackItemsPutAsideByADisarm) {
    Character* hero = Hero(1, 1);
    hero->hp->Damage(60);
    hero->backupEquipments.push_back(Equipment::Data(7, EquipmentType::Sword, 1));
    hero->Init();
    EXPECT_EQ(hero->hp->currentHP(), 100);
    ASSERT_EQ(hero->data()->equipments.size(), 1u);
    EXPECT_EQ(hero->data()->equipments[0].equipId, 7);
    EXPECT_TRUE(hero->backupEquipments.empty());
}

// Gives the hero two lasting sources of buffs: a passive tied to its skill row and an option on an
// item. The passive's strength of 20 is in the attack row, since the buff row itself carries no
// value.
class PassiveFightTest : public FightTest {
protected:
    std::vector<ChartRow> heroAttacks() override {
        ChartRow skill = AttackRow(12, 1, "Skill", "Damage", "Enemy", 1, 200, 100, 2);
        skill.insert(skill.end(), {{"poten01_buff_id", "5"}, {"poten01_val", "20"}});
        return {AttackRow(11, 1, "Normal", "Damage", "Enemy", 1, 100, 0, 0), skill};
    }
    std::vector<ChartRow> buffRows() override {
        return {
            {{"buff_id", "5"},
             {"buff_type", "ATK_INC"},
             {"buff_effect", "Buff"},
             {"buff_trigger", "Always"},
             {"buff_target_type", "Self"},
             {"buff_rate", "100"}},
            {{"buff_id", "6"}, {"buff_type", "Dodge_INC"}, {"buff_effect", "Buff"}, {"buff_rate", "100"}}};
    }
    void LoadTables() override {
        FightTest::LoadTables();
        // Option 40 lists one value per step, and the item in the test holds it at step 2, which
        // picks 7 from "3,7".
        Load("EquipOption", {{{"equipoption_id", "40"}, {"buff_id", "6"}, {"buff_vals", "3,7"}}});
    }
};

// Init must drop the old buffs before it hands the lasting ones out again. In the other order the
// fresh ones would be lost, and without the drop the passive would grow from 20 to 40. The Slow
// comes from neither source, so it is gone after Init.
TEST_F(PassiveFightTest, AlwaysPassivesAndItemOptionsHoldAgainAfterEveryInit) {
    Character* hero = Hero(1, 1);
    Equipment::Data sword(7, EquipmentType::Sword, 1);
    sword.buffs = std::vector<Equipment::Buff>{{40, 2}};
    ASSERT_TRUE(hero->AddEquipment(sword));
    ASSERT_EQ(hero->hasBuffs.size(), 1u);
    ASSERT_EQ(hero->equipBuffs.size(), 1u);
    hero->Init();  // a redeploy: buffs dropped, the passive and the option handed out once more
    EXPECT_FLOAT_EQ(hero->buff.GetBuffVal(BuffType::ATK_INC), 20);
    EXPECT_FLOAT_EQ(hero->buff.GetBuffVal(BuffType::Dodge_INC), 7);
    hero->buff.ReceiveDebuff(BuffType::Slow, 30, 0, nullptr);
    hero->Init();
    EXPECT_FLOAT_EQ(hero->buff.GetBuffVal(BuffType::ATK_INC), 20);  // not summed over the Inits
    EXPECT_FLOAT_EQ(hero->buff.GetBuffVal(BuffType::Dodge_INC), 7);
    EXPECT_FALSE(hero->buff.HasDebuff(BuffType::Slow));
}

// The goblin is not started, so it stays put and the hero does all the walking. The watcher notes
// each change of cell, and the sum of the x and y differences must be 1, which rules out both
// diagonal steps and skipped cells.
TEST_F(FightTest, AUnitWalksOneAdjacentCellPerStepThenAttacksInReach) {
    Character* hero = Hero(1, 1);
    Character* goblin = Goblin(1, 5);
    hero->StartBattle();
    std::vector<Node*> cells{hero->node};
    const int frames = FramesUntil(
        [&] {
            if (hero->node != cells.back())
                cells.push_back(hero->node);
            return goblin->CurrentHp() < 100;
        },
        64 * 20);
    // FramesUntil gives up at the cap of 20 simulated seconds, so a count below the cap means that
    // the condition was met.
    ASSERT_LT(frames, 64 * 20) << "the hero never hit";
    for (size_t i = 1; i < cells.size(); ++i)
        EXPECT_EQ(
            std::abs(cells[i]->gridX - cells[i - 1]->gridX) + std::abs(cells[i]->gridY - cells[i - 1]->gridY),
            1);
    EXPECT_EQ(cells.back(), Cell(1, 4));  // next to the goblin
    EXPECT_EQ(goblin->CurrentHp(), 90);
}

// prePaths[1] holds the cell the unit came from. A next waypoint equal to it would make the unit
// swing back and forth, so the unit stands for 0.1 s, forgets that cell and searches again.
TEST_F(FightTest, AWaypointBackToTheCellBeforeWaitsATenthAndSearchesAgain) {
    Character* hero = Hero(3, 3);
    Goblin(3, 6);
    const engine::Vector3 back = Cell(3, 2)->worldPosition;
    hero->path.emplace(std::vector<engine::Vector3>{back});
    hero->prePaths[1] = back;
    hero->StartBattle();
    const float start = engine::Time::time();
    // Six frames of 1/64 s stay just under the wait and the seventh passes it, so the measured
    // time may be late by up to one frame, which is the tolerance used below.
    Frames(6);  // 0.094 s
    EXPECT_EQ(hero->node, Cell(3, 3));
    EXPECT_TRUE(hero->prePaths[1]);
    const int waited = FramesUntil([&] { return !hero->prePaths[1]; }, 64);
    EXPECT_NEAR(engine::Time::time() - start, 0.1f, kFrame + 1e-4f) << waited;
    Frames(64);
    EXPECT_EQ(hero->node->gridY, 4) << "it walks toward the goblin, not back";
}

// The planted waypoint is two cells off in both directions, so it cannot be the next step. The
// unit must drop this path without moving and search at once. After the first pass it already
// holds a new path that starts with the neighbouring cell toward the goblin.
TEST_F(FightTest, AStepThatIsNotToAFreeSideCellSearchesInstead) {
    Character* hero = Hero(3, 3);
    Goblin(3, 6);
    hero->path.emplace(std::vector<engine::Vector3>{Cell(5, 5)->worldPosition});  // far off
    hero->StartBattle();  // the first pass runs at once
    EXPECT_EQ(hero->node, Cell(3, 3));
    ASSERT_TRUE(hero->path);
    EXPECT_EQ(hero->path->lookPoints.front(), Cell(3, 4)->worldPosition);
}

// With no enemy on the field each search fails. StartBattle makes the first attempt itself, so the
// count is already 1 before any frame has run. It goes back to 0 on the fourth failure, and the
// unit keeps searching instead of giving up.
TEST_F(FightTest, WithoutAGoalTheUnitSearchesEveryFrameCountingFailuresModuloFour) {
    Character* hero = Hero(3, 3);
    hero->StartBattle();
    std::vector<int> counts;
    for (int i = 0; i < 5; ++i) {
        counts.push_back(hero->findPathFailCount);
        Frames(1);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1}));
    EXPECT_EQ(hero->node, Cell(3, 3));
}

// The root stops the steps but not the loop. After two seconds with nothing in reach the hero is
// still looking, so a goblin that appears on the diagonal cell (2, 2) is hit without the hero
// moving.
TEST_F(FightTest, ARootedUnitStandsButStillAttacksWhatIsInReach) {
    Character* hero = Hero(1, 1);
    Character* far = Goblin(1, 5);
    hero->buff.ReceiveDebuff(BuffType::Root, 1, 0, nullptr);
    hero->StartBattle();
    Frames(64 * 2);
    EXPECT_EQ(hero->node, Cell(1, 1));
    EXPECT_EQ(far->CurrentHp(), 100);
    Character* near = Goblin(2, 2);
    Frames(64);
    EXPECT_LT(near->CurrentHp(), 100);
}

// The goblin beside the hero could be hit from the start, so its untouched HP shows that the taunt
// overrides the usual preference for a target in reach. Reach counts the larger of the x and y
// distances, so a diagonal neighbour also qualifies.
TEST_F(FightTest, ATauntedUnitIgnoresTargetsInReachAndGoesForTheTaunter) {
    Character* hero = Hero(3, 1);
    Character* beside = Goblin(3, 2);
    Character* taunter = Goblin(3, 6);
    hero->buff.ReceiveDebuff(BuffType::Taunt, 1, 0, taunter);
    ASSERT_EQ(hero->buff.tauntCharacter, taunter);
    hero->StartBattle();
    FramesUntil([&] { return taunter->CurrentHp() < 100; }, 64 * 20);
    EXPECT_LT(taunter->CurrentHp(), 100);
    EXPECT_EQ(beside->CurrentHp(), 100);
    EXPECT_LE(std::max(std::abs(hero->node->gridX - 3), std::abs(hero->node->gridY - 6)), 1);  // in reach
}

// Thirty frames are about 0.47 s, just inside the half-second stun. The near goblin offers an
// attack and the far one a reason to walk, and the hero does neither. Once the stun runs out, the
// loop carries on without a new StartBattle.
TEST_F(FightTest, AStunnedUnitNeitherWalksNorAttacks) {
    Character* hero = Hero(1, 1);
    Character* goblin = Goblin(2, 1);
    Goblin(1, 6);
    hero->buff.ReceiveDebuff(BuffType::Stun, 1, 0.5f, nullptr);
    hero->StartBattle();
    Frames(30);
    EXPECT_EQ(goblin->CurrentHp(), 100);
    EXPECT_EQ(hero->node, Cell(1, 1));
    Frames(64);
    EXPECT_LT(goblin->CurrentHp(), 100);
}

// The loop ends in two ways. When the fight stops, a step already begun is completed first, so the
// unit does not halt between two cells. Death ends the loop by the next frame. A loop that has
// ended can be started again with StartBattle.
TEST_F(FightTest, TheLoopEndsWhenTheFightStopsOrTheUnitDies) {
    Character* hero = Hero(1, 1);
    Goblin(1, 6);
    hero->StartBattle();
    Frames(2);
    EXPECT_TRUE(hero->updateRoutine.IsRunning());
    board.fighting = false;
    Frames(2);
    EXPECT_TRUE(hero->updateRoutine.IsRunning());  // a started step is finished first
    Frames(64);
    EXPECT_FALSE(hero->updateRoutine.IsRunning());
    const Node* stoppedAt = hero->node;
    Frames(64);
    EXPECT_EQ(hero->node, stoppedAt);
    EXPECT_TRUE(hero->isBattle);  // stays until the next Init

    board.fighting = true;
    hero->StartBattle();
    EXPECT_TRUE(hero->updateRoutine.IsRunning());
    hero->hp->Damage(1000);
    Frames(1);
    EXPECT_FALSE(hero->updateRoutine.IsRunning());
}

// No frame passes between the lethal damage and the checks, so the whole death runs inside the HP
// call: state, report, emptied cell, hidden object and drops. Items set aside by a disarm drop
// too, after the worn ones; otherwise disarming an enemy would cost the player its loot.
TEST_F(FightTest, DeathReportsTheUnitAndAnEnemyDropsItsItems) {
    Character* goblin = Goblin(4, 4);
    goblin->data()->equipments = {Equipment::Data(7, EquipmentType::Sword, 1)};
    goblin->backupEquipments = {Equipment::Data(8, EquipmentType::Bow, 2)};  // disarmed when it fell
    goblin->StartBattle();
    goblin->hp->Damage(1000);
    EXPECT_EQ(goblin->state, State::DEAD);
    EXPECT_FALSE(goblin->IsAlive());
    EXPECT_FALSE(goblin->gameObject()->activeSelf());
    ASSERT_EQ(board.dead.size(), 1u);
    EXPECT_EQ(board.dead[0], goblin);
    EXPECT_EQ(Cell(4, 4)->character(), nullptr);
    ASSERT_EQ(board.waiting.size(), 2u);
    EXPECT_EQ(board.waiting[0].equipmentData->equipId, 7);
    EXPECT_EQ(board.waiting[1].equipmentData->equipId, 8);
}

// A unit that will rise again is not reported dead and keeps its cell, so the fight does not count
// it as lost and nobody else can take its place during the two seconds. The resurrection buff is
// dropped with the others, which makes it work once.
TEST_F(FightTest, AResurrectedUnitRisesAfterTwoSecondsAtItsPercentWithBuffsAndCountsReset) {
    Character* hero = Hero(4, 4);
    Goblin(1, 6);
    hero->buff.ReceiveBuff(BuffType::Resurrection, 30, 0);
    hero->buff.ReceiveBuff(BuffType::DMG_INC, 10, 0);
    hero->skillCount = 2;
    hero->StartBattle();
    hero->hp->Damage(1000);
    EXPECT_EQ(hero->state, State::DEAD);
    EXPECT_TRUE(board.dead.empty());
    EXPECT_EQ(Cell(4, 4)->character(), hero);
    // Two seconds are 128 frames, so 127 must still find the unit dead and 129 must find it alive,
    // with 30 % of its 100 HP.
    Frames(127);  // 1.98 s
    EXPECT_FALSE(hero->IsAlive());
    Frames(2);
    ASSERT_TRUE(hero->IsAlive());
    EXPECT_EQ(hero->hp->currentHP(), 30);
    EXPECT_FALSE(hero->IsResurrection());
    EXPECT_FALSE(hero->buff.HasBuff(BuffType::DMG_INC));
    EXPECT_EQ(hero->skillCount, 0);
    EXPECT_TRUE(hero->isBattle);
    EXPECT_TRUE(hero->updateRoutine.IsRunning());
}

// 0.2 % of 100 HP is 0.2, which would come out as 0 and bring the unit back already dead. The
// result is therefore held at 1 HP or more.
TEST_F(FightTest, AResurrectionPercentThatRoundsToNothingStillGivesOneHP) {
    Character* hero = Hero(4, 4);
    hero->buff.ReceiveBuff(BuffType::Resurrection, 0.2f, 0);
    hero->StartBattle();
    hero->hp->Damage(1000);
    Frames(130);
    ASSERT_TRUE(hero->IsAlive());
    EXPECT_EQ(hero->hp->currentHP(), 1);
}

// Transforming builds a new record and leaves the old one alone: containId becomes the id, the old
// id is kept as originId for the way back, and level, side and items carry over. Turning back
// swaps the ids in the same record and puts the transformed id into containId, ready for another
// change.
TEST_F(FightTest, ATransformSwapsTheRecordAndTurningBackRestoresIt) {
    Character* hero = Hero(2, 2);
    auto& record = *hero->data();
    record.containId = 4;
    record.level = 3;
    record.equipments = {Equipment::Data(7, EquipmentType::Sword, 1)};
    hero->state = State::ATTACK;
    hero->TransformCharacter(true);
    EXPECT_EQ(board.transformed, hero);
    EXPECT_FALSE(board.transformedMonster);
    ASSERT_TRUE(board.transformedInto);
    const Character::Data& turned = *board.transformedInto;
    EXPECT_NE(&turned, &record);
    EXPECT_EQ(turned.id, 4);
    EXPECT_EQ(turned.originId, 1);
    EXPECT_EQ(turned.containId, 0);
    EXPECT_EQ(turned.level, 3);
    EXPECT_EQ(turned.resName, "Kael");
    EXPECT_EQ(turned.side, Side::PLAYER);
    ASSERT_EQ(turned.equipments.size(), 1u);
    EXPECT_EQ(hero->state, State::IDLE);

    Character* back = Hero(4, 4);
    back->data()->id = 4;
    back->data()->originId = 1;
    back->TransformCharacter(false);
    EXPECT_EQ(board.transformedInto, back->data());  // turned back in place
    EXPECT_EQ(back->data()->id, 1);
    EXPECT_EQ(back->data()->containId, 4);
    EXPECT_EQ(back->data()->originId, 0);
    EXPECT_EQ(back->data()->resName, "Levi");
}

// The unit is pushed along the line away from the source, here with a gap of one cell between
// them. It belongs to the new cell at once, while its visible position follows over 0.25 s. The
// move lock covers that time, so the walking loop cannot interfere.
TEST_F(FightTest, KnockbackPushesAwayFromTheSourceUpToItsCells) {
    struct Case {
        const char* what;
        int sourceX, sourceY;
        int toX, toY;
    } cases[] = {
        {"source above", 3, 5, 3, 1},
        {"source below", 3, 1, 3, 5},
        {"source left", 1, 3, 5, 3},
        {"source right", 5, 3, 1, 3},
    };
    for (const Case& c : cases) {
        Character* goblin = Goblin(3, 3);
        Character* hero = Hero(c.sourceX, c.sourceY);
        goblin->Knockback(hero, 2, 0.25f);
        EXPECT_EQ(goblin->node, Cell(c.toX, c.toY)) << c.what;
        EXPECT_EQ(Cell(3, 3)->character(), nullptr) << c.what;
        EXPECT_TRUE(goblin->move->IsLock()) << c.what;
        // The slide lasts 16 frames, and one more lets it finish and release the lock.
        Frames(17);
        EXPECT_EQ(goblin->position(), Cell(c.toX, c.toY)->worldPosition) << c.what;
        EXPECT_FALSE(goblin->move->IsLock()) << c.what;
        // Both cells are freed by hand, since the next case puts its goblin on (3, 3) again.
        goblin->node->SetCharacter(nullptr);
        hero->node->SetCharacter(nullptr);
    }
}

// Three reasons not to move: a boss, the edge of the field and an occupied cell behind the unit. A
// push of two cells does not jump over the unit in the way. Where no slide begins, the lock must
// stay open, because no arrival would come to release it.
TEST_F(FightTest, KnockbackLeavesBossesAndBlockedUnitsWhereTheyAre) {
    Character* hero = Hero(3, 2);
    Character* boss = Deploy(Side::ENEMY, bossId, 3, 3);
    boss->Knockback(hero, 2, 0.25f);
    EXPECT_EQ(boss->node, Cell(3, 3));

    Character* edge = Goblin(1, 6);
    Character* below = Hero(1, 5);
    edge->Knockback(below, 2, 0.25f);
    EXPECT_EQ(edge->node, Cell(1, 6));
    EXPECT_FALSE(edge->move->IsLock());

    Character* blocked = Goblin(5, 3);
    Hero(6, 3);
    Character* left = Hero(4, 3);
    blocked->Knockback(left, 2, 0.25f);
    EXPECT_EQ(blocked->node, Cell(5, 3));
    EXPECT_FALSE(blocked->move->IsLock());
}

// The goblin takes its new cell at once, but the Grab debuff stays until the slide has ended.
// Removing it at the start would let the unit act while it is still being pulled.
TEST_F(FightTest, AGrabPullsTheUnitBesideThePullerAndEndsTheGrab) {
    Character* puller = Hero(1, 1);
    Character* goblin = Goblin(5, 5);
    goblin->buff.ReceiveDebuff(BuffType::Grab, 1, 0, puller);
    if (goblin->node == Cell(5, 5))  // the book may pull it on receipt already
        goblin->GrabTo(puller);
    EXPECT_EQ(goblin->node, Cell(2, 2));  // of the free cells around the puller, the nearest
    EXPECT_TRUE(goblin->buff.HasDebuff(BuffType::Grab));
    Frames(17);
    EXPECT_EQ(goblin->position(), Cell(2, 2)->worldPosition);
    EXPECT_FALSE(goblin->buff.HasDebuff(BuffType::Grab));
}

// Each forced move is a single step, and reaching the cell removes the debuff. Charm may step
// diagonally, as from (5, 6) to (4, 5) with the source at (1, 3).
TEST_F(FightTest, FleeAndCharmStepAwayOrTowardAndWithoutAFreeCellJustEnd) {
    Character* source = Hero(1, 3);
    Character* fleeing = Goblin(3, 3);
    fleeing->buff.ReceiveDebuff(BuffType::Flee, 1, 0, source);
    if (fleeing->node == Cell(3, 3))
        fleeing->Flee(source);
    EXPECT_EQ(fleeing->node->gridX, 4);  // away from the source
    Frames(64 * 3);
    EXPECT_FALSE(fleeing->buff.HasDebuff(BuffType::Flee));

    Character* charmed = Goblin(5, 6);
    charmed->buff.ReceiveDebuff(BuffType::Charm, 1, 0, source);
    if (charmed->node == Cell(5, 6))
        charmed->Charm(source);
    EXPECT_EQ(charmed->node, Cell(4, 5));  // toward the source
    Frames(64 * 3);
    EXPECT_FALSE(charmed->buff.HasDebuff(BuffType::Charm));

    // Boxed in: every cell around is taken.
    Character* boxed = Goblin(1, 1);
    Goblin(2, 1);
    Goblin(1, 2);
    Goblin(2, 2);
    // These debuffs have no time limit and normally end when the step arrives. With no free cell
    // there is no step, so the debuff has to be removed right away, before any frame runs, or the
    // unit would keep it.
    for (BuffType kind : {BuffType::Flee, BuffType::Charm}) {
        boxed->buff.ReceiveDebuff(kind, 1, 0, source);
        if (boxed->buff.HasDebuff(kind)) {  // else the book ended it on receipt already
            if (kind == BuffType::Flee)
                boxed->Flee(source);
            else
                boxed->Charm(source);
        }
        EXPECT_EQ(boxed->node, Cell(1, 1));
        EXPECT_FALSE(boxed->buff.HasDebuff(kind));
    }
}

// Flee and Charm each slow by 0.7 while the unit holds the kind, however many entries of it lie on it.
TEST_F(FightTest, FleeAndCharmSlowOncePerKindHeld) {
    Character* source = Hero(1, 3);
    Character* goblin = Goblin(4, 4);
    const float free = goblin->MoveSpeed();
    ASSERT_GT(free, 0);
    struct Case {
        BuffType kind;
        float factor;  // with every kind received so far
    };
    // The factors run 0.7, 0.7, 0.49, 0.49: a second entry of the same kind changes nothing, while
    // a second kind multiplies. No frames run inside the loop, because the arrival of the forced
    // step would remove the debuff being measured.
    for (const Case& c : {Case{BuffType::Flee, 0.7f}, Case{BuffType::Flee, 0.7f},
                          Case{BuffType::Charm, 0.7f * 0.7f}, Case{BuffType::Charm, 0.7f * 0.7f}}) {
        goblin->buff.ReceiveDebuff(c.kind, 1, 0, source);
        ASSERT_TRUE(goblin->buff.HasDebuff(c.kind)) << "the forced step is still on its way";
        EXPECT_FLOAT_EQ(goblin->MoveSpeed(), free * c.factor) << EnumNames::ToString(c.kind);
        // Receiving the debuff must also pass the new speed on to the move component, which keeps
        // its own copy.
        EXPECT_FLOAT_EQ(goblin->move->moveSpeed, goblin->MoveSpeed());
    }
}

// Each of these debuffs causes the speed to be worked out again, and so does the direct
// UpdateMoveSpeed call. The root must win every time, or a slow laid on a rooted unit would set it
// free. The source is null here, so the forced moves have nobody to turn to or from.
TEST_F(FightTest, ARootedUnitKeepsStillWhateverSlowsOrFrightensIt) {
    Character* hero = Hero(3, 3);
    EXPECT_GT(hero->move->moveSpeed, 0);
    hero->buff.ReceiveDebuff(BuffType::Root, 1, 0, nullptr);
    EXPECT_EQ(hero->move->moveSpeed, 0);
    for (BuffType kind : {BuffType::Slow, BuffType::Flee, BuffType::Charm}) {
        hero->buff.ReceiveDebuff(kind, 10, 0, nullptr);
        hero->UpdateMoveSpeed();
        EXPECT_EQ(hero->move->moveSpeed, 0) << EnumNames::ToString(kind);
    }
}

}  // namespace

namespace {

class TeamFightTest : public FightTest {
protected:
    // gtest builds the fixture before it calls SetUp, so the value is in place for everything the
    // set-up reads. At 25 per tick a skill that costs 100 is ready after four ticks, early enough
    // for a short fight.
    TeamFightTest() { manaPerTick = "25"; }
};

// Runs the whole loop with both sides acting: walking, hitting, gaining mana, casting and dying.
// The fixed seed keeps the random rolls the same from run to run, which the exact count of deaths
// further down depends on.
TEST_F(TeamFightTest, TwoSmallTeamsFightToTheEndWithSkillsManaAndDeathReports) {
    engine::Random::Seed(7);
    std::vector<Character*> heroes{Hero(2, 1), Hero(4, 1)};
    std::vector<Character*> goblins{Goblin(2, 6), Goblin(4, 6)};
    for (Character* unit : heroes)
        unit->StartBattle();
    for (Character* unit : goblins)
        unit->StartBattle();
    auto wiped = [](const std::vector<Character*>& team) {
        return std::none_of(team.begin(), team.end(), [](Character* unit) { return unit->IsAlive(); });
    };
    Frames(64 + 32);  // 1.5 s: one mana tick, nobody cast yet
    for (Character* unit : heroes)
        EXPECT_FLOAT_EQ(unit->mana, 25) << "ticks at 1 s only";
    // Taken every frame over all four units, so one cast by anyone, winner or loser, is enough for
    // the check.
    int maxSkills = 0;
    const int frames = FramesUntil(
        [&] {
            for (Character* unit : heroes)
                maxSkills = std::max(maxSkills, unit->skillCount);
            for (Character* unit : goblins)
                maxSkills = std::max(maxSkills, unit->skillCount);
            return wiped(heroes) || wiped(goblins);
        },
        64 * 60);
    ASSERT_LT(frames, 64 * 60) << "the fight never ended";
    // Exactly one team may be wiped out; a draw would also fail here.
    EXPECT_NE(wiped(heroes), wiped(goblins));
    EXPECT_GE(maxSkills, 1);
    const std::vector<Character*>& losers = wiped(heroes) ? heroes : goblins;
    // Two reports for two losers means that each death was reported once and that the winners lost
    // nobody.
    ASSERT_EQ(board.dead.size(), 2u);
    for (Character* unit : losers) {
        EXPECT_NE(std::find(board.dead.begin(), board.dead.end(), unit), board.dead.end());
        EXPECT_EQ(unit->state, State::DEAD);
    }
    // A dead unit must have left its cell, or it would go on blocking the way for the living.
    for (Node* cell : field.nodeList()) {
        if (Character* standing = cell->character()) {
            EXPECT_TRUE(standing->IsAlive()) << cell->ID();
        }
    }
    board.fighting = false;
    // Two seconds give the winners time to finish a step or an attack they had begun before their
    // loops must be over.
    Frames(64 * 2);
    for (const std::vector<Character*>* team : {&heroes, &goblins}) {
        for (Character* unit : *team)
            EXPECT_FALSE(unit->updateRoutine.IsRunning());
    }
}

}  // namespace

namespace {

// The hero is alone, so no mana is spent on a skill. One running tick gives 3 × 25 = 75 in the
// 3.25 s after the second start. If the first tick ran on beside the new one, six ticks would fill
// the mana to its cap of 100.
TEST_F(TeamFightTest, StartingTheFightAgainKeepsOneManaTick) {
    Character* hero = Hero(3, 3);
    hero->StartBattle();
    Frames(32);
    hero->StartBattle();  // a fade-in or a second start while the first tick still runs
    Frames(64 * 3 + 16);  // 3.25 s after the second start
    EXPECT_FLOAT_EQ(hero->mana, 75);
}

}  // namespace
