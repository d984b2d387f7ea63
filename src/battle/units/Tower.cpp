// The defence tower's looks and its reaction to hits.
#include "battle/units/Tower.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// A look of the tower: a sprite of that name (drawn as a named panel until art exists).
engine::GameObject* MakeView(engine::GameObject& root, const char* name, const char* sprite) {
    engine::GameObject* view = engine::GameObject::Create(name, &root);
    view->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
    return view;
}

}  // namespace

Character* Tower::Create(engine::GameObject& root) {
    Tower* tower = root.AddComponent<Tower>();
    tower->normalObj = MakeView(root, "normalObj", "tower_normal");
    tower->damageObj = MakeView(root, "damageObj", "tower_damage");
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
