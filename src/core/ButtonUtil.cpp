// The standard button.
#include "core/ButtonUtil.h"

#include "base/Yielders.h"
#include "core/CostItemView.h"
#include "core/SoundManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TweenShortcuts.h"

// Turns pointer events into clicks, sounds and a press animation. A press sets isDown and, when
// there are hold steps, starts a routine that repeats the click while isDown and isEnable hold.
// Lifting the pointer clicks once and ends the press, while leaving the button ends it without a
// click. Animations work from the scale and position recorded here.
void ButtonUtil::Awake() {
    defaultScale = transform()->localScale();
    defaultPosition = transform()->localPosition();
}

void ButtonUtil::OnEnable() {
    transform()->SetLocalScale(defaultScale);
}

void ButtonUtil::OnDisable() {
    tween.Kill();
}

void ButtonUtil::Enable() {
    isEnable = true;
    if (engine::Image* background = image.get())
        background->SetSprite(enableSprite);
    if (engine::Text* label = text.get())
        label->SetColor(enableTextColor);
}

void ButtonUtil::Disable() {
    isEnable = false;
    if (engine::Image* background = image.get())
        background->SetSprite(disableSprite);
    if (engine::Text* label = text.get())
        label->SetColor(disableTextColor);
}

void ButtonUtil::SetCost(const CostItem::Data& costData) {
    CostItemView* view = cost.get();
    if (!view)
        return;
    view->gameObject()->SetActive(true);
    view->SetData(std::make_shared<CostItem::Data>(costData));
}

const CostItem::Data* ButtonUtil::GetCost() const {
    const CostItemView* view = cost.get();
    return view ? view->GetData().get() : nullptr;
}

void ButtonUtil::SetText(const std::string& label) {
    if (engine::Text* view = text.get())
        view->SetText(label);
}

void ButtonUtil::SetCountEvent(std::function<void(int)> action) {
    // The event is created on first use, and earlier listeners are dropped, so one count action is
    // bound at a time.
    if (!countCallback)
        countCallback.emplace();
    countCallback->RemoveAllListeners();
    countCallback->AddListener(std::move(action));
}

void ButtonUtil::OnPointerDown(engine::PointerEventData&) {
    // With two or more touches the press is ignored; isDown stays as it was, so an up or exit
    // without an accepted press does nothing.
    if (engine::Input::touchCount() >= 2)
        return;
    isDown = true;
    if (!countTimeDatas.empty()) {
        // A routine left from an earlier press is stopped first, otherwise two could repeat clicks
        // at once.
        StopRoutine(holdRoutine);
        holdRoutine = StartRoutine(HoldRoutine());
    }
    Animate(downValue);
}

void ButtonUtil::OnPointerExit(engine::PointerEventData&) {
    if (!isDown)
        return;
    Animate(defaultValue);
    // Clearing the flag also ends the hold loop at its next check and makes a later pointer-up do
    // nothing.
    isDown = false;
}

void ButtonUtil::OnPointerUp(engine::PointerEventData&) {
    if (!isDown)
        return;
    Animate(defaultValue);
    // A disabled button still clicks unless callbackOnlyEnable is set.
    if (isEnable || !callbackOnlyEnable) {
        callback.Invoke();
        if (countCallback)
            countCallback->Invoke(1);
        PlaySound();
    }
    // With hold steps, HoldRoutine raises completeCallback when it ends, so it is raised here only
    // when there are none.
    if (countTimeDatas.empty())
        completeCallback.Invoke();
    isDown = false;
}

engine::Routine ButtonUtil::HoldRoutine() {
    int repeats = 0;
    float held = 0.0f;
    std::size_t step = 0;
    co_await Yielders::Get(continueStartTime);
    while (isDown && isEnable && step < countTimeDatas.size()) {
        held += engine::Time::deltaTime();
        const CountTime current = countTimeDatas[step];
        if (held > current.time) {
            if (countCallback)
                countCallback->Invoke(current.callbackCount);
            for (int i = 0; i < current.callbackCount; ++i)
                callback.Invoke();
            PlaySound();
            ++repeats;
            // The time restarts from zero, so at most one repeat fires per frame, however long the
            // frame was.
            held = 0.0f;
            // The comparison is strict: a step with count 5 moves on after its sixth repeat. The
            // last step has no successor and repeats until the press ends or the button is
            // disabled.
            if (step + 1 < countTimeDatas.size() && current.count < repeats) {
                ++step;
                repeats = 0;
            }
        }
        co_await engine::NextFrame();
    }
    completeCallback.Invoke();
}

void ButtonUtil::Animate(engine::Vector3 value) {
    if (!isActiveAndEnabled())
        return;
    // Both cases aim at values derived from the recorded defaults, so interrupting a tween doesn't
    // shift the resting state.
    tween.Kill();
    switch (type) {
        case Type::SCALE:
            tween = engine::TweenShortcuts::Scale(transform(), engine::Vector3::Scale(defaultScale, value),
                                                  duration);
            break;
        case Type::MOVING:
            tween = engine::TweenShortcuts::LocalMove(transform(), defaultPosition + value, duration);
            break;
        case Type::NONE:
            break;
    }
}

void ButtonUtil::PlaySound() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound)
        return;
    if (soundClips.empty()) {
        sound->PlayClick();
        return;
    }
    sound->PlayEffect(soundClips[engine::Random::Range(0, static_cast<int>(soundClips.size()))]);
}
