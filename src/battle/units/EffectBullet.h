// An effect that flies in a straight line from one point to another over a set time.
#pragma once

#include "battle/units/Effect.h"

class EffectBullet : public Effect {
public:
    // Flies from `from` to `to` over duration seconds, then completes.
    void StartFly(engine::Vector3 from, engine::Vector3 to, float flyDuration);

private:
    engine::Routine FlyRoutine(engine::Vector3 from, engine::Vector3 to, float flyDuration);
    engine::RoutineHandle flyRoutine_;
};
