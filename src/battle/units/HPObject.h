// The hit points of one unit: maximum, current value, an absorbing shield, regeneration, heal over time
// and the changed-event the unit and the battle listen to.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"

class HPObject : public engine::Component {
public:
    using Listener = std::function<void(int current, int max)>;

    int defaultHP = 0;
    int shield = 0;
    int recoverPerSecond = 0;
    int recoverPerMonster = 0;
    bool recoverableZero = false;
    // Never clamped at 0; the unit counts as alive at any HP.
    bool isInfinite = false;

    int maxHP() const { return maxHP_; }
    int currentHP() const { return currentHP_; }

    // Adds a listener of (current, max) to the changed-event.
    void SetCallback(Listener listener);
    // Removes every listener.
    void InitCallback();

    // default = max = maxHP; current = maxHP x percent rounded half to even.
    void Set(int maxHP, float percent);
    // max = default; current = default x percent rounded half to even.
    void Set(float percent);
    void ChargeMaxHP(int hp);

    // The shield absorbs first; a negative amount counts as none.
    void Damage(int damage);
    void DamagePercent(float percent);
    void Heal(int heal);
    void HealPercent(float percent);
    // A heal shown as a floating number (the battle's, when one runs); fires no event.
    void Charge(int hp);
    // Heals floor(val x max / 100) now and once per second for duration seconds.
    void Heal(float val, float duration);
    // Max and current raised (or lowered) by val percent, rounded up; no event.
    void Buff(float val);
    void DeBuff(float val);
    // The shield never exceeds current HP.
    void ChargeShield(int amount);
    void RemoveShield(int amount);
    void SetRecoverData(int perSecond, int perMonster);
    void RecoverMonsterKill();

    int Get() const { return currentHP_; }
    float GetPercent() const;
    // The fraction the bar shows and its shield fraction (no gauge is drawn by this holder yet).
    float BarFraction() const { return GetPercent(); }
    float ShieldFraction() const;

    // Stops the heal-over-time and regeneration routines (a unit being reset).
    void StopTimers();

protected:
    void OnDisable() override;

private:
    void Fire();
    void RestartRecover();
    bool CanRun() const;
    engine::Routine RecoverRoutine();
    engine::Routine HealOverTime(int amount, float duration);

    int maxHP_ = 0;
    int currentHP_ = 0;
    std::vector<Listener> listeners_;
    engine::RoutineHandle recoverRoutine_;
    std::vector<engine::RoutineHandle> healRoutines_;
};
