// The hit points of one unit: shield, regeneration, heal over time and the changed-event.
#include "battle/units/HPObject.h"

#include <algorithm>
#include <cmath>

#include "base/Rand.h"
#include "battle/units/BattleBoard.h"
#include "battle/units/EffectDamageNum.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"

// Keeps a unit's HP as plain integers and changes them through damage, heals, buffs and two kinds
// of timed routine. Damage, Heal, kill recovery and regeneration end in Fire, which tells the
// listeners; the setters, Charge, Buff and the shield methods change values silently, so an
// observer of those has to poll. Timed work needs an active object and is tracked by handles,
// which StopTimers uses to end it.
void HPObject::SetCallback(Listener listener) {
    listeners_.push_back(std::move(listener));
}

void HPObject::InitCallback() {
    listeners_.clear();
}

void HPObject::Set(int maxHP, float percent) {
    defaultHP = maxHP;
    maxHP_ = maxHP;
    // Ties go to the even number: 25 at 0.5 is 12.5 and becomes 12, while 35 at 0.5 is 17.5 and
    // becomes 18.
    currentHP_ = static_cast<int>(engine::Mathf::RoundHalfEven(static_cast<float>(maxHP_) * percent));
}

void HPObject::Set(float percent) {
    // Returning to defaultHP drops whatever Buff and DeBuff did to the maximum.
    maxHP_ = defaultHP;
    currentHP_ = static_cast<int>(engine::Mathf::RoundHalfEven(static_cast<float>(defaultHP) * percent));
}

void HPObject::ChargeMaxHP(int hp) {
    maxHP_ += hp;
    currentHP_ += hp;
    // The raised maximum becomes the new base, so a later Set(percent) keeps it: 80 of 100 charged
    // by 50 gives 130 of 150.
    defaultHP = maxHP_;
}

void HPObject::Damage(int damage) {
    if (!CanRun())
        return;
    damage = std::max(damage, 0);
    if (shield <= 0) {
        currentHP_ -= damage;
    } else if (shield > damage) {
        shield -= damage;
    } else {
        // Only the part the shield cannot take reaches HP: 50 damage on a shield of 30 costs 20
        // HP. Damage equal to the shield costs none.
        currentHP_ -= damage - shield;
        shield = 0;
    }
    if (!isInfinite) {
        currentHP_ = std::max(currentHP_, 0);
        // Each hit restarts regeneration, so its next tick comes a full second after the latest
        // hit.
        if ((currentHP_ > 0 || recoverableZero) && recoverPerSecond > 0)
            RestartRecover();
    }
    Fire();
}

void HPObject::DamagePercent(float percent) {
    // Rounded down: 15 percent of 250 is 37.5 and deals 37.
    Damage(static_cast<int>(std::floor(static_cast<float>(maxHP_) * percent / 100.0f)));
}

void HPObject::Heal(int heal) {
    currentHP_ = std::min(maxHP_, currentHP_ + heal);
    Fire();
}

void HPObject::HealPercent(float percent) {
    Heal(static_cast<int>(std::floor(static_cast<float>(maxHP_) * percent / 100.0f)));
}

void HPObject::Charge(int hp) {
    if (hp == 0)
        return;
    currentHP_ = std::min(maxHP_, currentHP_ + hp);
    // The number shows the requested amount, even when the maximum cut the real gain short.
    BattleBoard* board = BattleBoard::Current();
    if (EffectDamageNum* number = board ? board->GetHPEffect() : nullptr)
        number->SetDamage(static_cast<float>(hp), transform() ? transform()->position() : engine::Vector3{},
                          false);
}

void HPObject::Heal(float val, float duration) {
    // The amount is fixed here, so a later change of maximum does not alter the ticks. With val
    // 10, max 500 and duration 3 it is 50: once now and three times after, 200 in all before
    // capping.
    const int amount = static_cast<int>(std::floor(val * static_cast<float>(maxHP_) / 100.0f));
    Heal(amount);
    if (duration <= 0 || !CanRun())
        return;
    healRoutines_.push_back(StartRoutine(HealOverTime(amount, duration)));
}

engine::Routine HPObject::HealOverTime(int amount, float duration) {
    for (int waited = 0; static_cast<float>(waited) < duration; ++waited) {
        co_await engine::Wait(1.0f);
        // Tested after each wait, so a unit that has dropped to 0 meanwhile is not brought back by
        // an old heal.
        if (currentHP_ <= 0)
            co_return;
        Heal(amount);
    }
}

void HPObject::Buff(float val) {
    maxHP_ = static_cast<int>(std::ceil(ExtensionMethods::AddPercent(static_cast<float>(maxHP_), val)));
    currentHP_ =
        static_cast<int>(std::ceil(ExtensionMethods::AddPercent(static_cast<float>(currentHP_), val)));
}

void HPObject::DeBuff(float val) {
    Buff(-val);
}

void HPObject::ChargeShield(int amount) {
    // With 100 HP and a shield of 80, adding 50 stops at 100.
    shield = std::min(currentHP_, shield + amount);
}

void HPObject::RemoveShield(int amount) {
    shield = std::max(0, shield - amount);
}

void HPObject::SetRecoverData(int perSecond, int perMonster) {
    recoverPerSecond = perSecond;
    recoverPerMonster = perMonster;
    StopRoutine(recoverRoutine_);
    recoverRoutine_.Reset();
    if (CanRun())
        RestartRecover();
}

void HPObject::RecoverMonsterKill() {
    if (recoverPerMonster <= 0)
        return;
    currentHP_ = std::min(maxHP_, currentHP_ + recoverPerMonster);
    Fire();
}

float HPObject::GetPercent() const {
    return maxHP_ == 0 ? 0.0f : static_cast<float>(currentHP_) / static_cast<float>(maxHP_);
}

float HPObject::ShieldFraction() const {
    return shield > 0 && currentHP_ > 0 ? static_cast<float>(shield) / static_cast<float>(currentHP_) : 0.0f;
}

void HPObject::StopTimers() {
    for (const engine::RoutineHandle& heal : healRoutines_)
        StopRoutine(heal);
    healRoutines_.clear();
    StopRoutine(recoverRoutine_);
    recoverRoutine_.Reset();
}

void HPObject::OnDisable() {
    // Only the handles are dropped here; StopTimers is the method that stops the routines
    // themselves.
    healRoutines_.clear();
    recoverRoutine_.Reset();
}

void HPObject::Fire() {
    const int current = currentHP_;
    const int max = maxHP_;
    // Iterating over a copy lets a listener add or clear listeners during the call, and all of
    // them get the same two numbers.
    for (const Listener& listener : std::vector<Listener>(listeners_))
        listener(current, max);
}

void HPObject::RestartRecover() {
    // Stopping the old routine first keeps regeneration to one routine at a time.
    StopRoutine(recoverRoutine_);
    recoverRoutine_ = StartRoutine(RecoverRoutine());
}

bool HPObject::CanRun() const {
    return gameObject() != nullptr && gameObject()->activeInHierarchy();
}

engine::Routine HPObject::RecoverRoutine() {
    float elapsed = 0;
    // The routine ends at full HP, at 0 or on an inactive object; a later Damage or SetRecoverData
    // starts it again.
    while (currentHP_ > 0 && currentHP_ < maxHP_ && CanRun()) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        if (elapsed >= 1.0f) {
            elapsed = 0;
            currentHP_ = std::min(maxHP_, currentHP_ + recoverPerSecond);
            Fire();
        }
    }
}
