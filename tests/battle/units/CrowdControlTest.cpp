// Crowd control as the buff book delivers it: each kind's reaction on arrival and when it ends, the
// battle's stun list, knockback landings (and the re-sorting of a moved unit), forced moves with nowhere
// to go, rooted units, and forced moves that meet a walking or fighting unit.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "FightFixture.h"
#include "battle/units/CharacterMove.h"
#include "battle/units/HPGaugeObject.h"
#include "engine/render/SkeletonAnimation.h"

namespace {

using Side = Character::Side;
using State = Character::State;

// Puts units on a small field, hands them debuffs directly through their buff book and compares
// cell, position, speed and state before and after stepping frames. A forced move changes the
// unit's cell as soon as the debuff arrives, while the unit's position follows over later frames,
// so tests look at the node first and at the full standing position after the frames. Retire
// empties the field between the cases of a table, since all of them share one board.
class CrowdControlTest : public FightTest {
protected:
    // Takes a unit off the field so the next case starts on an empty board.
    void Retire(Character* unit) {
        // The cell is cleared just when it still holds this unit, so a cell that another unit has
        // taken keeps its occupant.
        if (unit->node && unit->node->character() == unit)
            unit->node->SetCharacter(nullptr);
        unit->buff.Clear();
        unit->gameObject()->SetActive(false);
    }
    // Asks for three things to agree: the unit's node, the cell's occupant and the unit's
    // position. The first two can hold while the unit is still sliding; the position matches once
    // it has landed.
    bool StandsOn(Character* unit, Node* cell) {
        return unit->node == cell && cell->character() == unit && unit->position() == cell->worldPosition;
    }
};

TEST_F(CrowdControlTest, EachKindReactsOnArrivalAndWhenItEnds) {
    // The target stands at (3, 3), the giver at (1, 3) on its left; full speed is 1.
    struct Case {
        const char* name;
        BuffType kind;
        float val, duration;
        // Starting from ATTACK makes a switch to IDLE visible; a unit that was idle already would
        // pass without any reaction.
        State before;  // the target's state when the debuff arrives
        // onArrival runs straight after the debuff is given, with no frame stepped between; onEnd
        // runs after three seconds of frames.
        std::function<void(Character*unit, Character*giver)> onArrival, onEnd;
    };
    const std::vector<Case> cases = {
        {"root stops the mover until it ends", BuffType::Root, 1, 0.5f, State::IDLE,
         [&](Character* unit, Character*) {
             EXPECT_EQ(unit->move->moveSpeed, 0);
             EXPECT_EQ(unit->node, Cell(3, 3));
         },
         [&](Character* unit, Character*) { EXPECT_FLOAT_EQ(unit->move->moveSpeed, 1); }},
        {"stun idles the unit on arrival and on end", BuffType::Stun, 1, 0.5f, State::ATTACK,
         [&](Character* unit, Character*) {
             EXPECT_EQ(unit->state, State::IDLE);
             EXPECT_TRUE(unit->IsStun());
             // Put back to ATTACK so that the IDLE seen in onEnd comes from the stun ending and is
             // not left over from its arrival.
             unit->state = State::ATTACK;
         },
         [&](Character* unit, Character*) {
             EXPECT_EQ(unit->state, State::IDLE);
             EXPECT_FALSE(unit->IsStun());
         }},
        {"knockback pushes away from the giver and idles at the end", BuffType::Knockback, 2, 0.5f,
         State::ATTACK,
         [&](Character* unit, Character*) {
             // The giver stands at x = 1, so a push of 2 cells goes right: 3 + 2 = 5. The new cell
             // is taken and the old one freed before the slide has begun.
             EXPECT_EQ(unit->node, Cell(5, 3));
             EXPECT_EQ(Cell(3, 3)->character(), nullptr);
             unit->state = State::ATTACK;
         },
         [&](Character* unit, Character*) {
             EXPECT_EQ(unit->state, State::IDLE);
             EXPECT_TRUE(StandsOn(unit, Cell(5, 3)));
             EXPECT_FALSE(unit->move->IsLock());
         }},
        {"grab pulls beside the giver and ends itself", BuffType::Grab, 1, 0, State::IDLE,
         [&](Character* unit, Character*) {
             // One cell from the giver on the side the unit came from: 1 + 1 = 2. The duration is
             // 0, so the end comes from the pull being finished and not from a timer.
             EXPECT_EQ(unit->node, Cell(2, 3));
             EXPECT_TRUE(unit->buff.HasDebuff(BuffType::Grab));
         },
         [&](Character* unit, Character*) {
             EXPECT_TRUE(StandsOn(unit, Cell(2, 3)));
             EXPECT_FALSE(unit->buff.HasDebuff(BuffType::Grab));
             EXPECT_FALSE(unit->move->IsLock());
         }},
        {"flee steps away, slowed, and ends itself", BuffType::Flee, 1, 0, State::IDLE,
         [&](Character* unit, Character*) {
             // The column alone is checked, since fleeing from x = 1 has to raise x from 3 to 4
             // while the row is left open. For the same reason onEnd compares the position with
             // whatever node the unit has.
             EXPECT_EQ(unit->node->gridX, 4);
             // The forced step runs at 30 percent less than the full speed of 1, and onEnd expects
             // the full speed back.
             EXPECT_FLOAT_EQ(unit->move->moveSpeed, 0.7f);
         },
         [&](Character* unit, Character*) {
             EXPECT_FALSE(unit->buff.HasDebuff(BuffType::Flee));
             EXPECT_EQ(unit->position(), unit->node->worldPosition);
             EXPECT_FLOAT_EQ(unit->move->moveSpeed, 1);
         }},
        {"charm steps toward, slowed, and ends itself", BuffType::Charm, 1, 0, State::IDLE,
         [&](Character* unit, Character*) {
             EXPECT_EQ(unit->node, Cell(2, 3));
             EXPECT_FLOAT_EQ(unit->move->moveSpeed, 0.7f);
         },
         [&](Character* unit, Character*) {
             EXPECT_FALSE(unit->buff.HasDebuff(BuffType::Charm));
             EXPECT_TRUE(StandsOn(unit, Cell(2, 3)));
             EXPECT_FLOAT_EQ(unit->move->moveSpeed, 1);
         }},
        {"taunt names the giver while it lies", BuffType::Taunt, 0, 0.5f, State::IDLE,
         [&](Character* unit, Character* giver) { EXPECT_EQ(unit->buff.tauntCharacter, giver); },
         [&](Character* unit, Character*) { EXPECT_EQ(unit->buff.tauntCharacter, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* unit = Goblin(3, 3);
        Character* giver = Hero(1, 3);
        ASSERT_FLOAT_EQ(unit->move->moveSpeed, 1);
        unit->state = c.before;
        unit->buff.ReceiveDebuff(c.kind, c.val, c.duration, giver);
        c.onArrival(unit, giver);
        // 192 frames of 1/64 s make 3 s, well past the longest duration in the table (0.5 s) and
        // enough for the untimed moves to finish.
        Frames(64 * 3);
        EXPECT_FALSE(unit->buff.HasDebuff(c.kind));
        c.onEnd(unit, giver);
        Retire(unit);
        Retire(giver);
    }
}

// A board whose stun list holds only Root.
class RootStunsBoard : public FightBoard {
public:
    // Leaving Stun out and putting Root in swaps the usual roles, so a unit that paused by a fixed
    // list would fail the test.
    std::vector<BuffType> stunBuffTypes() const override { return {BuffType::Root}; }
};

TEST_F(CrowdControlTest, TheBattlesStunListDecidesWhatPauses) {
    RootStunsBoard stunList;
    // The second board shares the fixture's field, so the goblin's cell is part of the grid that
    // this board works on.
    stunList.field = &field;
    Character* unit = Goblin(3, 3);
    // A duration of 0 gives the root no timer; it lies until RemoveBuff takes it off.
    unit->buff.ReceiveDebuff(BuffType::Root, 1, 0, nullptr);
    EXPECT_TRUE(unit->IsStun());
    unit->buff.RemoveBuff(BuffType::Root);
    unit->state = State::ATTACK;
    unit->buff.ReceiveDebuff(BuffType::Stun, 1, 0, nullptr);
    EXPECT_FALSE(unit->IsStun());  // outside the list a stun only idles the unit
    EXPECT_EQ(unit->state, State::IDLE);
}

// The target starts at (3, 3) in each case and the giver's place sets the direction. With the
// giver at y = 5 a push of 2 ends at y = 1, so a larger y is further up. A push of 1.9 counts as 1
// cell, from x = 3 to 4, and a push of 9 is cut short at x = 6.
TEST_F(CrowdControlTest, KnockbackLandsByTheGiversSideAndResortsTheUnit) {
    struct Case {
        const char* what;
        int giverX, giverY;
        float cells;
        int toX, toY;
    } cases[] = {
        {"giver above: pushed down", 3, 5, 2, 3, 1},
        {"giver below: pushed up", 3, 1, 2, 3, 5},
        {"giver left: pushed right", 1, 3, 2, 5, 3},
        {"giver right: pushed left", 5, 3, 2, 1, 3},
        {"a fraction of a cell is cut off", 1, 3, 1.9f, 4, 3},
        {"the push stops before the board's edge", 1, 3, 9, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character* unit = Goblin(3, 3);
        auto* bar = engine::GameObject::Create("bar", unit->gameObject())->AddComponent<HPGaugeObject>();
        Character* giver = Hero(c.giverX, c.giverY);
        unit->buff.ReceiveDebuff(BuffType::Knockback, c.cells, 0.25f, giver);
        Node* landing = Cell(c.toX, c.toY);
        EXPECT_EQ(unit->node, landing);
        // Drawing order follows the landing cell from the moment of the push and does not wait for
        // the slide. The body is drawn at depth + 1 and the bar at depth + 10, so both have to be
        // updated together or the bar could end up behind a body.
        EXPECT_EQ(unit->depth, BattleBoard::GetDepth(*landing));
        EXPECT_EQ(unit->skeletonAnimation->sortingOrder(), unit->depth + 1);
        EXPECT_EQ(bar->currentDepth, unit->depth + 10);
        // 20 frames are about 0.31 s, just past the push's 0.25 s.
        Frames(20);
        EXPECT_TRUE(StandsOn(unit, landing));
        EXPECT_FALSE(unit->buff.HasDebuff(BuffType::Knockback));
        Retire(unit);
        Retire(giver);
    }
}

TEST_F(CrowdControlTest, KnockbackSparesBossesAndNeedsAGiver) {
    Character* hero = Hero(1, 3);
    Character* boss = Deploy(Side::ENEMY, bossId, 3, 3);
    // A boss takes the debuff into its book but not the movement, so anything that asks HasDebuff
    // still sees a knockback while the boss stands still. 40 frames are 0.625 s, enough for the
    // 0.5 s to run out.
    boss->buff.ReceiveDebuff(BuffType::Knockback, 2, 0.5f, hero);
    EXPECT_EQ(boss->node, Cell(3, 3));
    EXPECT_TRUE(boss->buff.HasDebuff(BuffType::Knockback));  // kept for its duration all the same
    Frames(40);
    EXPECT_FALSE(boss->buff.HasDebuff(BuffType::Knockback));
    EXPECT_TRUE(StandsOn(boss, Cell(3, 3)));

    Character* goblin = Goblin(5, 5);
    // Without a giver there is no direction to push in. The unit must then not be locked either,
    // because no landing would come to unlock it.
    goblin->buff.ReceiveDebuff(BuffType::Knockback, 2, 0.5f, nullptr);
    EXPECT_TRUE(StandsOn(goblin, Cell(5, 5)));
    EXPECT_FALSE(goblin->move->IsLock());
}

TEST_F(CrowdControlTest, FleeAndCharmWithNowhereToGoEndAtOnceWithoutMoving) {
    Character* giver = Hero(5, 5);
    Character* boxed = Goblin(1, 1);
    // Three goblins fill the cells around (1, 1) that the boxed one could step to, so the search
    // for a free cell finds none.
    Goblin(2, 1);
    Goblin(1, 2);
    Goblin(2, 2);
    for (BuffType kind : {BuffType::Flee, BuffType::Charm}) {
        SCOPED_TRACE(EnumNames::ToString(kind));
        // The 2 s duration is given on purpose: the debuff must be gone at once all the same, and
        // the 3 s of frames below outlast any timer that was started for it.
        boxed->buff.ReceiveDebuff(kind, 1, 2, giver);
        EXPECT_FALSE(boxed->buff.HasDebuff(kind));
        EXPECT_FLOAT_EQ(boxed->move->moveSpeed, 1);  // no slow left behind
        Frames(64 * 3);                              // and no timer that wakes later
        EXPECT_TRUE(StandsOn(boxed, Cell(1, 1)));
    }
    Character* alone = Goblin(4, 2);
    for (BuffType kind : {BuffType::Flee, BuffType::Charm}) {
        alone->buff.ReceiveDebuff(kind, 1, 0, nullptr);  // no giver to run from or to
        EXPECT_FALSE(alone->buff.HasDebuff(kind));
        EXPECT_TRUE(StandsOn(alone, Cell(4, 2)));
    }
}

TEST_F(CrowdControlTest, ARootedUnitStaysWhateverSlowsFrightensOrCharmsIt) {
    Character* giver = Hero(1, 3);
    Character* unit = Goblin(3, 3);
    // Root and slow both get a duration of 0, so they stay in force through both rounds of the
    // loop and the root ends just where the test removes it.
    unit->buff.ReceiveDebuff(BuffType::Root, 1, 0, nullptr);
    unit->buff.ReceiveDebuff(BuffType::Slow, 30, 0, giver);
    EXPECT_EQ(unit->move->moveSpeed, 0);
    for (BuffType kind : {BuffType::Flee, BuffType::Charm}) {
        SCOPED_TRACE(EnumNames::ToString(kind));
        unit->buff.ReceiveDebuff(kind, 1, 0, giver);
        Frames(64);
        EXPECT_TRUE(StandsOn(unit, Cell(3, 3)));
        EXPECT_FALSE(unit->buff.HasDebuff(kind));
        // Ending a flee or charm restores the speed, and that must be worked out with the root
        // still counted; setting it back to a plain 1 would let a rooted unit walk.
        EXPECT_EQ(unit->move->moveSpeed, 0);
    }
    unit->buff.RemoveBuff(BuffType::Root);
    // 1 less 30 percent is 0.7, the slow's own share, with nothing left over from the flee or the
    // charm.
    EXPECT_FLOAT_EQ(unit->move->moveSpeed, 0.7f);  // the slow alone is left
}

TEST_F(CrowdControlTest, AFightingUnitKnockedBackTakesNoStepUntilItLands) {
    Character* hero = Hero(3, 3);
    Character* pusher = Hero(1, 3);
    // An enemy far off gives the fighting hero a reason to walk, which is what the knockback has
    // to hold back.
    Goblin(6, 6);
    hero->StartBattle();
    hero->buff.ReceiveDebuff(BuffType::Knockback, 2, 1.0f, pusher);
    ASSERT_EQ(hero->node, Cell(5, 3));
    int frames = 0;
    // The node is checked on every frame of the slide, since a step begun midway could be over by
    // the end. The limit of 128 frames, 2 s against a push of 1 s, keeps a lock that never opens
    // from hanging the test.
    while (hero->move->IsLock() && frames < 128) {
        Frames(1);
        ++frames;
        ASSERT_EQ(hero->node, Cell(5, 3)) << "frame " << frames;
    }
    EXPECT_EQ(hero->position(), Cell(5, 3)->worldPosition);
}

TEST_F(CrowdControlTest, AWalkingUnitGrabbedMidStepStaysWhereItWasPulled) {
    Character* puller = Hero(1, 1);
    Character* goblin = Goblin(1, 6);
    goblin->StartBattle();
    // The grab has to arrive while a step is under way, so the frames run until the goblin moves,
    // for at most 64 of them.
    FramesUntil([&] { return goblin->move->IsMoving(); }, 64);
    ASSERT_TRUE(goblin->move->IsMoving());
    goblin->buff.ReceiveDebuff(BuffType::Grab, 1, 0, puller);
    Node* pulledTo = goblin->node;
    // The landing cell depends on where the walk had got to, so the test asks for a cell at most
    // one away from the puller at (1, 1), diagonals included, and keeps that cell for the final
    // check.
    ASSERT_LE(std::max(std::abs(pulledTo->gridX - 1), std::abs(pulledTo->gridY - 1)), 1);
    FramesUntil([&] { return !goblin->buff.HasDebuff(BuffType::Grab); }, 64);
    // Two more frames give the interrupted step a chance to carry on; if it did, the goblin would
    // leave the cell it was pulled to.
    Frames(2);
    EXPECT_TRUE(StandsOn(goblin, pulledTo));
}

}  // namespace
