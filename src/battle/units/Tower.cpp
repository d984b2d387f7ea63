// The defence tower's looks and its reaction to hits.
#include "battle/units/Tower.h"

#include "engine/GameObject.h"

Character* Tower::Create(engine::GameObject& root) {
    Tower* tower = root.AddComponent<Tower>();
    tower->normalObj = engine::GameObject::Create("normalObj", &root);
    tower->damageObj = engine::GameObject::Create("damageObj", &root);
    tower->damageObj->SetActive(false);
    return tower;
}

void Tower::ShowViews(bool damaged) {
    if (normalObj)
        normalObj->SetActive(!damaged);
    if (damageObj)
        damageObj->SetActive(damaged);
}

void Tower::Idle() {
    ShowViews(false);
}

void Tower::Damage(const AttackData& attackData) {
    Character::Damage(attackData);
    if (!IsAlive())
        return;
    // A hit during the damaged look restarts its period.
    if (damageRoutine_.IsRunning())
        StopRoutine(damageRoutine_);
    damageRoutine_.Reset();
    if (gameObject() && gameObject()->activeInHierarchy())
        damageRoutine_ = StartRoutine(ShowDamageObj());
}

engine::Routine Tower::ShowDamageObj() {
    ShowViews(true);
    co_await engine::Wait(damageDuration);
    ShowViews(false);
}
