// A unit whose skill jumps next to its target and strikes the area around its landing cell several
// times; its normal attack is the common swing on the attack area.
#pragma once

#include <vector>

#include "battle/units/Character.h"

namespace engine {
class GameObject;
}

class CharacterTeleportSkill : public Character {
public:
    CharacterTeleportSkill() : Character(Kind::TeleportSkill) {}
    // The unit class factory of the teleporting unit's template.
    static Character* Create(engine::GameObject& root);

    using Character::Attack;
    // The swing: a skill ends in the jump (or, with a stunned unit or a dead target, in the cooldown);
    // a normal attack hits its area after the delay.
    engine::Routine Attack(AttackData& attackData, Node* attackNode, Direction direction) override;
    // The jump onto the free cell next to the target farthest from the unit, then the strikes around
    // the landing cell, one per hit of the attack.
    engine::Routine Teleport(AttackData& attackData, Character* target);

private:
    engine::Routine SkillSwing(AttackData& attackData, Node* attackNode);
    engine::Routine NormalSwing(AttackData& attackData, Node* attackNode, Direction direction);
    // Hits or heals, by the attack's target type, every living unit of the search area around the unit.
    void Strike(AttackData& attackData);
    void IdleAndCool(AttackData& attackData);
    engine::RoutineHandle Run(engine::Routine routine);
};
