// One toast.
#include "core/SimpleMessageObj.h"

#include "base/Yielders.h"
#include "core/TextManager.h"
#include "engine/TweenShortcuts.h"

// Runs a toast from its text to its hand-back: SetMessage starts a routine that waits, the routine
// starts a fade, and the end of the fade runs the hide callback. Calling SetMessage again stops
// the earlier wait and fade first, so one hide is under way at a time. With the default times a
// toast lasts 1.5 + 0.5 = 2 seconds at normal game speed.
void SimpleMessageObj::SetMessage(const std::string& message) {
    if (TextManager::HasInstance()) {
        TextManager* text = TextManager::Instance();
        // The font is set only when the locale differs from the last one seen, so a toast first
        // shown in EN keeps the font it was built with.
        if (text->locale != lastCheckLocale) {
            if (messageText)
                messageText->SetFont(text->GetFont());
            lastCheckLocale = text->locale;
        }
    }
    if (messageText)
        messageText->SetText(message);
    if (canvasGroup)
        canvasGroup->SetAlpha(1.0f);
    if (hideRoutine.IsRunning())
        StopRoutine(hideRoutine);
    hideTweener.Kill();
    hideRoutine = StartRoutine(HideRoutine());
}

std::string SimpleMessageObj::GetMessage() const {
    return messageText ? messageText->text() : std::string();
}

engine::Routine SimpleMessageObj::HideRoutine() {
    co_await Yielders::Get(showTime);
    // Without a canvas group the fade still runs from 1 to 0, so the toast is handed back after
    // the same delay.
    engine::CanvasGroup* group = canvasGroup.get();
    const float from = group ? group->alpha() : 1.0f;
    hideTweener = engine::TweenShortcuts::Value(this, from, 0.0f, hideDuration,
                                                [group = canvasGroup](float alpha) {
                                                    if (group)
                                                        group->SetAlpha(alpha);
                                                })
                      .SetIgnoreTimeScale()
                      .OnComplete([this] {
                          // The finished tween is dropped before the callback runs; done
                          // afterwards, it would wipe the handle of a new fade.
                          hideTweener = engine::Tween();
                          HideComplete();
                      });
    hideRoutine.Reset();
}

void SimpleMessageObj::CancelHide() {
    if (hideRoutine.IsRunning())
        StopRoutine(hideRoutine);
    hideRoutine.Reset();
    hideTweener.Kill(false);
    hideTweener = engine::Tween();
    // A cancelled toast needs a new callback before its next hide, which SimpleMessageStack::Show
    // gives it.
    hideCallback = nullptr;
}

void SimpleMessageObj::HideComplete() {
    if (hideCallback)
        hideCallback(this);
}
