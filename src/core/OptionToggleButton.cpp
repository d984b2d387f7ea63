// The sliding on/off switch.
#include "core/OptionToggleButton.h"

#include "engine/TweenShortcuts.h"

// Applies a state to the switch at once, swapping the on and off objects and sliding the knob, and
// reports it last, so the callback already sees the new isOn.
void OptionToggleButton::Set(bool on, bool executeCallback) {
    isOn = on;
    if (engine::GameObject* shown = onObj.get())
        shown->SetActive(on);
    if (engine::GameObject* shown = offObj.get())
        shown->SetActive(!on);
    if (engine::GameObject* knob = buttonObj.get(); knob && knob->rectTransform()) {
        // Stops a slide still running, so quick toggles don't leave two tweens pulling the knob
        // apart.
        engine::TweenShortcuts::Kill(knob->rectTransform());
        engine::TweenShortcuts::AnchorPos(knob->rectTransform(), on ? buttonOnPos : buttonOffPos,
                                          tweenDuration);
    }
    if (executeCallback && callbackEvent)
        callbackEvent(isOn);
}
