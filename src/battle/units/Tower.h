// The static defence tower: it never walks or swings on its own, and after every hit that leaves it
// standing it shows its damaged look for a moment.
#pragma once

#include "battle/units/Character.h"

namespace engine {
class GameObject;
}

class Tower : public Character {
public:
    // Seconds the damaged look stays when the template sets none.
    static constexpr float defaultDamageDuration = 0.5f;

    Tower() : Character(Kind::Tower) {}
    // The unit class factory of the tower's template: the tower with a normal and a damaged look as
    // child objects ("normalObj", "damageObj").
    static Character* Create(engine::GameObject& root);

    engine::GameObject* normalObj = nullptr;
    engine::GameObject* damageObj = nullptr;
    float damageDuration = defaultDamageDuration;

    // Shows the normal look; the tower has no idle animation or state of its own.
    void Idle() override;
    using Character::Damage;
    // The common damage rule; a tower still standing afterwards (re)starts its damaged look.
    void Damage(const AttackData& attackData) override;
    // The damaged look for damageDuration seconds, then the normal one again.
    engine::Routine ShowDamageObj();
    // The damaged-look routine runs.
    bool IsShowingDamage() const { return damageRoutine_.IsRunning(); }

private:
    void ShowViews(bool damaged);

    engine::RoutineHandle damageRoutine_;
};
