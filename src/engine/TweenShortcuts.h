// Tweens of transforms and plain values, started on the current world's tween engine and keyed by their
// target (the Transform, or the key given), so TweenEngine::Kill(target) stops them.
#pragma once

#include "engine/Tween.h"

#include <functional>

namespace engine {

class Transform;
class RectTransform;

// Each call starts from the value the target has at the tween's first step. A tween whose object has been
// destroyed kills itself at its next step, without completion. A null target gives an empty handle.
class TweenShortcuts {
public:
    // World position.
    static Tween Move(Transform* transform, Vector3 end, float duration);
    static Tween LocalMove(Transform* transform, Vector3 end, float duration);
    static Tween LocalMoveX(Transform* transform, float x, float duration);
    static Tween LocalMoveY(Transform* transform, float y, float duration);
    static Tween AnchorPos(RectTransform* rect, Vector2 end, float duration);
    static Tween AnchorPosX(RectTransform* rect, float x, float duration);
    static Tween AnchorPosY(RectTransform* rect, float y, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 end, float duration);
    static Tween Scale(Transform* transform, Vector3 end, float duration);
    static Tween Scale(Transform* transform, float end, float duration);
    // Rotations interpolate the Euler angles as given (a turn of 360 degrees is asked for with 360).
    static Tween Rotate(Transform* transform, Vector3 endEuler, float duration);
    static Tween LocalRotate(Transform* transform, Vector3 endEuler, float duration);
    // A float from `from` to `to`, handed to onValue at every step; `target` is the key for kills.
    static Tween Value(const void* target, float from, float to, float duration,
                       std::function<void(float)> onValue);

    // Kills the current world's tweens of the target.
    static int Kill(const void* target, bool complete = false);
};

}  // namespace engine
