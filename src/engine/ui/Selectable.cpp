// Selectable state and tint.
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Keeps the target graphic's tint in step with the pointer and interactable flags. Handlers and
// setters change one flag and then call RefreshTint, which works the colour out again from all of
// them.
void Selectable::Awake() {
    if (!target_)
        target_ = GetComponent<Graphic>();
    RefreshTint();
}

void Selectable::OnDisable() {
    // Without this reset, the element would still look pressed or hovered when its tint is next
    // worked out.
    pointerDown_ = false;
    pointerInside_ = false;
    RefreshTint();
}

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::RefreshTint() {
    if (!target_)
        return;
    if (transition_ != Transition::ColorTint) {
        // White multiplies to no change, so a tint from an earlier state does not linger.
        target_->SetStateTint(Color::White());
        return;
    }
    // The order of the tests is the priority: disabled beats pressed, and pressed beats
    // highlighted.
    Color c = colors_.normalColor;
    if (!IsInteractable())
        c = colors_.disabledColor;
    else if (pointerDown_)
        c = colors_.pressedColor;
    else if (pointerInside_)
        c = colors_.highlightedColor;
    const float m = colors_.colorMultiplier;
    target_->SetStateTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    RefreshTint();
}

}  // namespace engine
