// A unit's mover: one step at a time from its cell to a neighbouring cell at its move speed, turning it
// left or right and switching it between its move and idle states.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class Character;
class Node;

class CharacterMove : public engine::Component {
public:
    CharacterMove() = default;
    explicit CharacterMove(Character* unit) : character(unit) {}

    // World units per second; 0 means the unit cannot move.
    float moveSpeed = 0;
    engine::Vector2 currentFrom;
    engine::Vector2 currentTarget;
    // Progress of the current step: 0 at its start, past 1 at its end, exactly 1 when no step runs.
    float moveValue = 1;
    Character* character = nullptr;
    // Progress per second of the current step.
    float currentMoveSpeed = 0;
    // Called once when the current step ends, then cleared.
    std::function<void()> movingCompleteAction;
    // A step has advanced since its end was last reported.
    bool moving = false;

    bool IsLock() const { return isLock_; }
    void SetLock(bool lock) { isLock_ = lock; }

    // One step to a neighbouring cell: the cell changes hands at once, the routine ends when the step's
    // end has been reported. Ends at once without moving when the unit cannot move or the cell is taken.
    engine::Routine MoveNode(Node* targetNode);
    // Jumps at once onto a cell that is free or already the unit's.
    void TeleportNode(Node* targetNode);
    // The battle's default speed times the unit's speed factor.
    void SetSpeed(float speed);
    // Knockback start: abandons the step, idles the unit and locks the mover.
    void Stop();
    void Resume() { isLock_ = false; }
    void CompleteCrowdControl() { isLock_ = false; }
    // Abandons any step.
    void Dead() { moveValue = 1; }
    bool IsMoving() const { return moveValue < 1; }

    // The per-frame advance by a frame's game time (Update calls it).
    void Step(float deltaTime);

protected:
    // Links the mover and the unit on its object when they were not linked on the template.
    void Awake() override;
    void Update() override;

private:
    bool isLock_ = false;
};
