// One toast: a short text that stays shown for a while, then fades out and hands itself back.
#pragma once

#include <functional>
#include <string>

#include "base/Locale.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class SimpleMessageObj : public engine::Component {
public:
    using HideCallback = std::function<void(SimpleMessageObj*)>;

    engine::ObjectRef<engine::CanvasGroup> canvasGroup;
    engine::ObjectRef<engine::Text> messageText;
    Locale lastCheckLocale = Locale::EN;
    engine::RoutineHandle hideRoutine;
    engine::Tween hideTweener;
    // Seconds of game time fully shown, then seconds of the fade.
    float showTime = 1.5f;
    float hideDuration = 0.5f;
    HideCallback hideCallback;

    // Shows the text at full alpha and starts the wait-then-fade over again.
    void SetMessage(const std::string& message);
    std::string GetMessage() const;
    // Stops the wait, kills the fade without completing it and forgets the hide callback.
    void CancelHide();
    // Runs the hide callback with this toast when one is set.
    void HideComplete();
    void SetHideCallback(HideCallback callback) { hideCallback = std::move(callback); }

private:
    engine::Routine HideRoutine();
};
