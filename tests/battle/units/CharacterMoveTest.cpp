// A unit's steps from cell to cell: the cell changes hands at the start, the end is reported one frame
// after the step crosses its target, and stuns, attacks and roots cut a step short.
#include "BoardFixture.h"
#include "battle/units/CharacterMove.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

using Side = Character::Side;
using State = Character::State;
using Direction = Character::Direction;

// Runs one step as the fight loop does and notes the frame it ended in and the unit's state then.
class Walker : public engine::Component {
public:
    CharacterMove* mover = nullptr;
    // A value of -1 means the step has not ended. Tests that check it after several walks put it
    // back first, so an earlier end cannot satisfy a later check.
    int endFrame = -1;
    State stateAtEnd = State::NONE;

    // The lines after the wait run in whatever frame MoveNode finishes. If it finishes without
    // suspending, they run inside the call that started the routine, and the end is visible with
    // no frame stepped.
    engine::Routine Walk(Node* target) {
        co_await mover->MoveNode(target);
        endFrame = engine::Time::frameCount();
        stateAtEnd = mover->character->state;
    }
};

class MoveTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("unit");
        unit = object->AddComponent<Character>();
        mover = object->AddComponent<CharacterMove>();
        walker = object->AddComponent<Walker>();
        walker->mover = mover;
        unit->SetData(std::make_shared<Character::Data>(1, 1, 1, Side::PLAYER));
        unit->currentHp = 10;
        unit->state = State::IDLE;
        mover->SetSpeed(1.0f);
        Stand(field.GetNode(2, 2));
        world.Step(kFrame);  // components join
    }
    // The cell's occupant and the unit's position are set separately. A cut step later leaves the
    // two in disagreement, with the unit between cells but registered in the new one.
    void Stand(Node* cell) {
        cell->SetCharacter(unit);
        unit->SetPosition(cell->worldPosition);
    }
    // The routine runs up to its first suspension inside this call, so a cell change or a refused
    // step can be checked before any Frame.
    void Walk(Node* target) { walker->StartRoutine(walker->Walk(target)); }
    void Frame() { world.Step(kFrame); }

    static constexpr float kFrame = 0.3f;  // a one-cell step at speed 1 crosses 1 in its 4th frame
    engine::World world;
    Character* unit = nullptr;
    CharacterMove* mover = nullptr;
    Walker* walker = nullptr;
};

TEST_F(MoveTest, TheCellChangesHandsAtTheStartAndTheEndIsReportedAFrameAfterCrossing) {
    Node* from = field.GetNode(2, 2);
    Node* to = field.GetNode(3, 2);
    int completions = 0;
    mover->movingCompleteAction = [&] { ++completions; };
    Walk(to);
    EXPECT_EQ(from->character(), nullptr);
    EXPECT_EQ(to->character(), unit);
    EXPECT_EQ(unit->node, to);
    EXPECT_TRUE(mover->IsMoving());

    // Read before the first frame, so the expected end is four frames to cross plus one to report:
    // start + 5.
    const int start = engine::Time::frameCount();
    Frame();
    EXPECT_EQ(unit->state, State::MOVE);
    EXPECT_EQ(unit->direction(), Direction::Right);
    EXPECT_NEAR(unit->position().x, from->worldPosition.x + 0.3f, 1e-5f);
    for (int i = 0; i < 3; ++i)
        Frame();  // the 4th frame crosses 1
    // Four frames add up to 1.2, past the end of the step, yet the position must equal the target
    // exactly: the overshoot is dropped.
    EXPECT_EQ(unit->position(), to->worldPosition);
    EXPECT_EQ(walker->endFrame, -1);
    EXPECT_EQ(completions, 0);
    Frame();
    EXPECT_EQ(walker->endFrame, start + 5);
    EXPECT_EQ(walker->stateAtEnd, State::IDLE);  // the mover's update ran before the routine resumed
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(mover->IsMoving());
    // One more frame shows that the callback belongs to the end of a step and does not repeat
    // while the unit stands idle.
    Frame();
    EXPECT_EQ(completions, 1);
}

TEST_F(MoveTest, CutsKeepTheNewCellAndReportTheEndOnceTheyLift) {
    struct Case {
        const char* name;
        std::function<void(bool)> cut;  // true: apply, false: lift
    };
    // Lifting the attack sets MOVE rather than IDLE, so the IDLE expected at the end of each case
    // has to come from the mover and not from the lambda.
    const std::vector<Case> cases = {
        {"stun", [&](bool on) { unit->stunned = on; }},
        {"root", [&](bool on) { mover->SetSpeed(on ? 0.0f : 1.0f); }},
        {"attack", [&](bool on) { unit->state = on ? State::ATTACK : State::MOVE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ends with the unit registered in (3, 2). That cell is emptied before
        // the unit goes back to (2, 2), or the next step would meet an occupied target.
        field.GetNode(3, 2)->SetCharacter(nullptr);
        Stand(field.GetNode(2, 2));
        unit->state = State::IDLE;
        walker->endFrame = -1;
        Walk(field.GetNode(3, 2));
        Frame();
        Frame();
        // Two frames bring the step to 0.6 of 1, so the cut falls clearly between the start and
        // the crossing in the fourth frame.
        const engine::Vector3 halfway = unit->position();
        c.cut(true);
        Frame();
        Frame();
        EXPECT_EQ(unit->position(), halfway);  // stopped between the two cells
        EXPECT_EQ(field.GetNode(3, 2)->character(), unit);
        // The routine and the mover end at different times: the waiting routine has been released,
        // while the mover's moving flag stays set until the cut is lifted.
        EXPECT_NE(walker->endFrame, -1);  // the step is over for the routine
        EXPECT_NE(unit->state, State::IDLE);
        EXPECT_TRUE(mover->moving);
        // One frame after the lift closes the step without resuming it: the state turns IDLE and
        // the flag clears, but the unit stays at the halfway point although its cell is (3, 2).
        c.cut(false);
        Frame();
        EXPECT_EQ(unit->state, State::IDLE);
        EXPECT_FALSE(mover->moving);
        EXPECT_EQ(unit->position(), halfway);
    }
}

TEST_F(MoveTest, StepsThatCannotStartEndAtOnceAndLeaveTheUnitWhereItIs) {
    board.Place(field.GetNode(2, 3), Side::ENEMY);
    Walk(field.GetNode(2, 3));
    // No frame has run since Walk, so the refused step must have ended inside that call.
    EXPECT_NE(walker->endFrame, -1);
    EXPECT_EQ(field.GetNode(2, 2)->character(), unit);

    walker->endFrame = -1;
    // With speed 0 the step is refused before the cell changes hands, so the free target stays
    // empty.
    mover->SetSpeed(0);
    Walk(field.GetNode(1, 2));
    EXPECT_NE(walker->endFrame, -1);
    EXPECT_EQ(field.GetNode(1, 2)->character(), nullptr);

    // A step onto the point the unit already stands on.
    walker->endFrame = -1;
    mover->SetSpeed(1);
    // Only the position moves here, which makes the distance to the target zero. Unlike the two
    // refusals above, this step still takes the cell; it just has nothing to cross.
    unit->SetPosition(field.GetNode(1, 2)->worldPosition);
    Walk(field.GetNode(1, 2));
    EXPECT_NE(walker->endFrame, -1);
    EXPECT_FALSE(mover->IsMoving());
    EXPECT_EQ(field.GetNode(1, 2)->character(), unit);
}

TEST_F(MoveTest, HorizontalStepsTurnTheUnitAndVerticalStepsKeepItsFacing) {
    Walk(field.GetNode(1, 2));
    Frame();
    EXPECT_EQ(unit->direction(), Direction::Left);
    // With the frame above this makes five, the number a one-cell step needs to cross and report,
    // so the next walk starts from a finished step.
    for (int i = 0; i < 4; ++i)
        Frame();
    Walk(field.GetNode(1, 3));
    Frame();
    EXPECT_EQ(unit->direction(), Direction::Left);
    EXPECT_GT(unit->position().y, field.GetNode(1, 2)->worldPosition.y);
}

TEST_F(MoveTest, UnitAndMoverFindEachOtherOnTheirObject) {
    EXPECT_EQ(mover->character, unit);
    EXPECT_EQ(unit->move, mover);
    // SetUp adds the unit before the mover; here the order is reversed. Both must link up, and
    // without a frame in between.
    engine::GameObject* other = engine::GameObject::Create("other");
    auto* otherMover = other->AddComponent<CharacterMove>();
    auto* otherUnit = other->AddComponent<Character>();
    EXPECT_EQ(otherUnit->move, otherMover);
    EXPECT_EQ(otherMover->character, otherUnit);
}

TEST_F(MoveTest, SpeedIsTheBattleDefaultTimesTheUnitFactor) {
    // The default is set before SetSpeed because moveSpeed is read right after that call: 2.5 * 2
    // = 5.
    board.defaultSpeed = 2.5f;
    mover->SetSpeed(2.0f);
    EXPECT_FLOAT_EQ(mover->moveSpeed, 5.0f);
}

TEST_F(MoveTest, ALockedOrDeadMoverAbandonsItsStep) {
    Walk(field.GetNode(3, 2));
    Frame();
    // Stop takes effect at once: the lock and the IDLE state are checked before the next frame,
    // which must then leave the position alone.
    mover->Stop();
    EXPECT_TRUE(mover->IsLock());
    EXPECT_EQ(unit->state, State::IDLE);
    const engine::Vector3 at = unit->position();
    Frame();
    EXPECT_EQ(unit->position(), at);
    mover->Resume();
    EXPECT_FALSE(mover->IsLock());

    unit->state = State::DEAD;
    // Simply advancing by one frame would give 0.5 + 0.3 = 0.8. Reading 1 instead shows that a
    // dead unit's step is closed, not continued.
    mover->moveValue = 0.5f;
    Frame();
    EXPECT_FLOAT_EQ(mover->moveValue, 1.0f);
}

TEST_F(MoveTest, TeleportJumpsOnlyOntoAFreeCell) {
    board.Place(field.GetNode(4, 4), Side::ENEMY);
    // The refusal leaves the unit's own cell untouched. The second jump, onto a free cell,
    // releases the old cell and moves the position within the call.
    mover->TeleportNode(field.GetNode(4, 4));
    EXPECT_EQ(unit->node, field.GetNode(2, 2));
    mover->TeleportNode(field.GetNode(5, 5));
    EXPECT_EQ(field.GetNode(5, 5)->character(), unit);
    EXPECT_EQ(field.GetNode(2, 2)->character(), nullptr);
    EXPECT_EQ(unit->position(), field.GetNode(5, 5)->worldPosition);
}

}  // namespace
