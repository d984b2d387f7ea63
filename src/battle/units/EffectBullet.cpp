// The straight flight of a bullet effect.
#include "battle/units/EffectBullet.h"

#include <algorithm>

#include "engine/Time.h"

// A new flight replaces a running one. isComplete is cleared because Complete would otherwise
// return at once on a reused bullet.
void EffectBullet::StartFly(engine::Vector3 from, engine::Vector3 to, float flyDuration) {
    isComplete = false;
    if (flyRoutine_.IsRunning())
        StopRoutine(flyRoutine_);
    flyRoutine_ = StartRoutine(FlyRoutine(from, to, flyDuration));
}

engine::Routine EffectBullet::FlyRoutine(engine::Vector3 from, engine::Vector3 to, float flyDuration) {
    transform()->SetPosition(from);
    float elapsed = 0.0f;
    while (true) {
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
        // Clamping puts the last step exactly on the target: 0.6 seconds into a 0.5 flight gives
        // 1. A duration of 0 arrives after one frame, without dividing.
        const float t = flyDuration > 0.0f ? std::clamp(elapsed / flyDuration, 0.0f, 1.0f) : 1.0f;
        transform()->SetPosition(from + (to - from) * t);
        if (elapsed >= flyDuration)
            break;
    }
    flyRoutine_.Reset();
    Complete();
}
