// Transform and value tweens through getter and setter functions that watch the target object's life.
#include "engine/TweenShortcuts.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/World.h"

#include <memory>

namespace engine {
namespace {

// A tween of one property of a transform. The functions hold a weak reference to the transform's object:
// once it is gone they touch nothing and the tween kills itself.
template <typename T, typename TransformType, typename Get, typename Set>
Tween PropertyTween(TransformType* transform, Get get, Set set, T end, float duration) {
    // The empty handle returned here accepts chained setters and ignores them, so callers need no
    // check of their own.
    if (!transform) {
        Log::Warning("A tween was asked for a missing transform");
        return {};
    }
    ObjectRef<GameObject> owner(transform->gameObject());
    // The setter needs a handle to its own tween, which exists only once To has returned. It
    // therefore captures this shared, still empty handle, which is filled in right after. The
    // handle is weak, so the tween does not keep itself alive through its setter.
    auto self = std::make_shared<Tween>();
    // The lambdas are wrapped in std::function<T...> explicitly so that T, taken from the end
    // value, picks the matching To overload.
    Tween tween = World::Current().Tweens().To(
        std::function<T()>([transform, owner, get]() { return owner ? get(*transform) : T{}; }),
        std::function<void(T)>([transform, owner, set, self](T value) {
            if (owner)
                set(*transform, value);
            else
                self->Kill();
        }),
        end, duration);
    *self = tween;
    // The key is kept as a plain void pointer and compared by address, so a RectTransform is first
    // converted to its Transform base. Kill must be given that same Transform pointer to match.
    tween.SetTarget(static_cast<const Transform*>(transform));
    return tween;
}

Vector2 WithX(Vector2 v, float x) {
    return {x, v.y};
}
Vector2 WithY(Vector2 v, float y) {
    return {v.x, y};
}

}  // namespace

Tween TweenShortcuts::Move(Transform* transform, Vector3 end, float duration) {
    return PropertyTween(
        transform, [](Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.SetPosition(v); }, end, duration);
}

Tween TweenShortcuts::LocalMove(Transform* transform, Vector3 end, float duration) {
    return PropertyTween(
        transform, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); }, end, duration);
}

Tween TweenShortcuts::LocalMoveX(Transform* transform, float x, float duration) {
    return PropertyTween(
        transform, [](Transform& t) { return t.localPosition().x; },
        [](Transform& t, float v) {
            // The position is read again at each step and only x is replaced, so a LocalMoveY on
            // the same transform can run at the same time; each keeps what the other wrote.
            // LocalMove writes all three axes and would overwrite them.
            Vector3 p = t.localPosition();
            t.SetLocalPosition({v, p.y, p.z});
        },
        x, duration);
}

Tween TweenShortcuts::LocalMoveY(Transform* transform, float y, float duration) {
    return PropertyTween(
        transform, [](Transform& t) { return t.localPosition().y; },
        [](Transform& t, float v) {
            Vector3 p = t.localPosition();
            t.SetLocalPosition({p.x, v, p.z});
        },
        y, duration);
}

Tween TweenShortcuts::AnchorPos(RectTransform* rect, Vector2 end, float duration) {
    return PropertyTween(
        rect, [](RectTransform& r) { return r.anchoredPosition(); },
        [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); }, end, duration);
}

Tween TweenShortcuts::AnchorPosX(RectTransform* rect, float x, float duration) {
    // Like LocalMoveX, takes the current y along at each step, so it can run beside AnchorPosY.
    return PropertyTween(
        rect, [](RectTransform& r) { return r.anchoredPosition().x; },
        [](RectTransform& r, float v) { r.SetAnchoredPosition(WithX(r.anchoredPosition(), v)); }, x,
        duration);
}

Tween TweenShortcuts::AnchorPosY(RectTransform* rect, float y, float duration) {
    return PropertyTween(
        rect, [](RectTransform& r) { return r.anchoredPosition().y; },
        [](RectTransform& r, float v) { r.SetAnchoredPosition(WithY(r.anchoredPosition(), v)); }, y,
        duration);
}

Tween TweenShortcuts::SizeDelta(RectTransform* rect, Vector2 end, float duration) {
    return PropertyTween(
        rect, [](RectTransform& r) { return r.sizeDelta(); },
        [](RectTransform& r, Vector2 v) { r.SetSizeDelta(v); }, end, duration);
}

Tween TweenShortcuts::Scale(Transform* transform, Vector3 end, float duration) {
    return PropertyTween(
        transform, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); }, end, duration);
}

Tween TweenShortcuts::Scale(Transform* transform, float end, float duration) {
    // Only the end is uniform: a start of (1, 2, 3) brings each axis from its own value to `end`.
    return Scale(transform, Vector3{end, end, end}, duration);
}

Tween TweenShortcuts::Rotate(Transform* transform, Vector3 endEuler, float duration) {
    // The angles are interpolated as a plain Vector3, so going from 10 to 350 passes through 180
    // instead of stepping back across 0.
    return PropertyTween(
        transform, [](Transform& t) { return t.eulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetEulerAngles(v); }, endEuler, duration);
}

Tween TweenShortcuts::LocalRotate(Transform* transform, Vector3 endEuler, float duration) {
    return PropertyTween(
        transform, [](Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); }, endEuler, duration);
}

Tween TweenShortcuts::Value(const void* target, float from, float to, float duration,
                            std::function<void(float)> onValue) {
    // The getter returns the fixed `from`, so unlike the property tweens above the start does not
    // depend on any object's state when the delay ends. With SetRelative, `to` is added to `from`:
    // 2 and 5 end at 7.
    Tween tween = World::Current().Tweens().To([from] { return from; },
                                               [onValue = std::move(onValue)](float v) {
                                                   if (onValue)
                                                       onValue(v);
                                               },
                                               to, duration);
    // The target is only a key here and is not watched: onValue keeps running after that object is
    // gone, so whoever owns what onValue captured must kill the tween first.
    tween.SetTarget(target);
    return tween;
}

int TweenShortcuts::Kill(const void* target, bool complete) {
    // Uses CurrentOrNull, unlike the creating functions, so it can be called when there is no
    // world; nothing is killed then and the count is 0.
    World* world = World::CurrentOrNull();
    return world ? world->Tweens().Kill(target, complete) : 0;
}

}  // namespace engine
