// A unit's mover: the step routine, the jump and the per-frame advance.
#include "battle/units/CharacterMove.h"

#include <algorithm>

#include "battle/units/BattleBoard.h"
#include "battle/units/Character.h"
#include "battle/units/Node.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

// Moves a unit between board cells by a coroutine and a per-frame step that share moveValue, the
// fraction of the path covered. The routine claims the target cell first, then sets the endpoints
// and resets moveValue, and waits for it to equal exactly 1. Update feeds Step, which glides the
// unit and ends the wait, as Stop also can.
engine::Routine CharacterMove::MoveNode(Node* targetNode) {
    if (moveSpeed <= 0 || !character || !targetNode || !targetNode->isWalkable())
        co_return;
    // The old cell is cleared only if it still holds this unit, so another occupant is not
    // evicted.
    if (character->node && character->node->character() == character)
        character->node->SetCharacter(nullptr);
    targetNode->SetCharacter(character);

    const engine::Vector3 from = character->position();
    currentFrom = from.xy();
    currentTarget = targetNode->worldPosition.xy();
    const float length =
        engine::Vector3::Distance(from, engine::Vector3(currentTarget.x, currentTarget.y, 0.0f));
    // A step of no length would never end: it is over before it starts.
    if (length <= 0) {
        moveValue = 1;
        currentMoveSpeed = 0;
        co_return;
    }
    moveValue = 0;
    // Path fraction per second: speed 2 over length 4 gives 0.5, so the glide takes two seconds.
    currentMoveSpeed = moveSpeed / length;
    co_await engine::WaitUntil([this] { return moveValue == 1.0f; });
}

void CharacterMove::TeleportNode(Node* targetNode) {
    if (!character || !targetNode)
        return;
    // A cell held by this same unit passes, which just snaps it to the centre position.
    if (targetNode->character() && targetNode->character() != character)
        return;
    if (character->node && character->node->character() == character)
        character->node->SetCharacter(nullptr);
    targetNode->SetCharacter(character);
    character->SetPosition(targetNode->worldPosition);
}

void CharacterMove::SetSpeed(float speed) {
    BattleBoard* board = BattleBoard::Current();
    // The argument is a multiplier of the board's default speed, or of 1 without a board.
    moveSpeed = (board ? board->CharacterDefaultSpeed() : 1.0f) * speed;
}

void CharacterMove::Stop() {
    moveValue = 1;
    if (character)
        character->Idle();
    isLock_ = true;
}

void CharacterMove::Awake() {
    if (!character)
        character = GetComponent<Character>();
    if (character && !character->move)
        character->move = this;
}

void CharacterMove::Update() {
    Step(engine::Time::deltaTime());
}

void CharacterMove::Step(float deltaTime) {
    if (!character || !character->IsAlive() || isLock_) {
        moveValue = 1;
        return;
    }
    // An attack, a root or a stun cuts the step short where the unit stands; it keeps its new cell.
    if (character->state == Character::State::ATTACK || moveSpeed == 0 || character->IsStun()) {
        // moving stays set here, so Idle and the completion action run on the first later frame
        // that gets past these checks.
        moveValue = 1;
        return;
    }
    if (moveValue < 1) {
        moveValue += deltaTime * currentMoveSpeed;
        // moveValue may overshoot, say 0.95 to 1.05; the clamp lands on the target, and the next
        // frame sets exactly 1, which the routine's equality test needs.
        const float t = std::clamp(moveValue, 0.0f, 1.0f);
        const engine::Vector2 at = engine::Vector2::Lerp(currentFrom, currentTarget, t);
        character->SetPosition(engine::Vector3(at.x, at.y, 0.0f));
        moving = true;
        character->Move();
        // A purely vertical step keeps the current facing.
        if (currentFrom.x != currentTarget.x) {
            character->SetDirection(currentFrom.x < currentTarget.x ? Character::Direction::Right
                                                                    : Character::Direction::Left);
        }
        return;
    }
    moveValue = 1;
    if (!moving)
        return;
    moving = false;
    character->Idle();
    if (movingCompleteAction) {
        // Emptying the member before the call lets the action install a successor without it being
        // wiped.
        auto action = std::move(movingCompleteAction);
        movingCompleteAction = nullptr;
        action();
    }
}
