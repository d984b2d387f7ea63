// The press animation of a touchable element.
#include "core/ButtonTweener.h"

#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/TweenShortcuts.h"

// Records the resting scale and position once, then plays each animation relative to them, with a
// single tween handle that a new animation takes over from the old one.
void ButtonTweener::Awake() {
    defaultScale = transform()->localScale();
    defaultPosition = transform()->localPosition();
}

void ButtonTweener::OnEnable() {
    // OnDisable may have killed a tween halfway, so the recorded scale is put back here.
    transform()->SetLocalScale(defaultScale);
}

void ButtonTweener::OnDisable() {
    tween.Kill();
}

void ButtonTweener::Play() {
    if (defaultEvent)
        Play(*defaultEvent);
}

void ButtonTweener::Play(const Data& data) {
    if (!isActiveAndEnabled())
        return;
    tween.Kill();
    switch (data.type) {
        case Type::SCALE:
            // The target comes from the recorded scale, not the current one, so quick presses
            // don't compound: 2.0 with target 0.9 gives 1.8 every time.
            tween = engine::TweenShortcuts::Scale(
                transform(), engine::Vector3::Scale(defaultScale, data.targetValue), data.duration);
            break;
        case Type::MOVING:
            tween = engine::TweenShortcuts::LocalMove(transform(), defaultPosition + data.targetValue,
                                                      data.duration);
            break;
        case Type::NONE:
            return;
    }
    tween.SetEase(data.ease).SetDelay(data.delay);
}

void ButtonTweener::OnPointerDown(engine::PointerEventData&) {
    isDown = true;
    if (!downEvent)
        return;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayClick();
    Play(*downEvent);
}

void ButtonTweener::OnPointerUp(engine::PointerEventData&) {
    Release();
}

void ButtonTweener::OnPointerExit(engine::PointerEventData&) {
    Release();
}

void ButtonTweener::Release() {
    // Leaving the element and then lifting the pointer both arrive here; clearing isDown lets only
    // the first play upEvent.
    if (isDown && upEvent)
        Play(*upEvent);
    isDown = false;
}
