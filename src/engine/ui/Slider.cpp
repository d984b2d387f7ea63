// Slider values and their visuals.
#include "engine/ui/Slider.h"

#include "engine/RectTransform.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

// Maps between a value in the slider's range, a 0 to 1 fraction and a pointer position. Value
// changes end in Set, which limits the value, stores it, moves the visuals and only then tells the
// listeners.
float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : Mathf::Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float v) {
    SetValue(min_ + (max_ - min_) * Mathf::Clamp01(v));
}

void Slider::Set(float v, bool notify) {
    // The ends may be given in reverse: with min 10 and max 0, a value of 12 becomes 10.
    float next = min_ <= max_ ? Mathf::Clamp(v, min_, max_) : Mathf::Clamp(v, max_, min_);
    if (wholeNumbers_)
        next = Mathf::RoundHalfEven(next);  // half to even, as the rules round
    // Compared after rounding, so with whole numbers a drag from 2.1 to 2.4 stays at 2 and raises
    // no event.
    const bool changed = next != value_;
    value_ = next;
    // Runs even for an unchanged value, because a new minimum or maximum moves the fill and handle
    // too.
    UpdateVisuals();
    if (changed && notify)
        onValueChanged_.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int axis = Axis();
    if (fill_) {
        Vector2 aMin{0.0f, 0.0f}, aMax{1.0f, 1.0f};
        if (axis == 0) {
            if (Reversed())
                aMin.x = 1.0f - t;
            else
                aMax.x = t;
        } else {
            if (Reversed())
                aMin.y = 1.0f - t;
            else
                aMax.y = t;
        }
        // At a fraction of 0.25 the fill spans 0 to 0.25 of its axis, or 0.75 to 1 when reversed.
        fill_->SetAnchorMin(aMin);
        fill_->SetAnchorMax(aMax);
    }
    if (handle_) {
        Vector2 aMin{0.0f, 0.0f}, aMax{1.0f, 1.0f};
        // Both anchors get this same point on the axis, so the handle moves without stretching.
        const float p = Reversed() ? 1.0f - t : t;
        if (axis == 0)
            aMin.x = aMax.x = p;
        else
            aMin.y = aMax.y = p;
        handle_->SetAnchorMin(aMin);
        handle_->SetAnchorMax(aMax);
    }
}

void Slider::UpdateFromPointer(Vector2 screen) {
    RectTransform* rt = rectTransform();
    if (!rt)
        return;
    const Rect r = Canvas::ScreenRectOf(*rt);
    const int axis = Axis();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f)
        return;
    // A press at x 150 on a slider from x 100 with width 200 gives 0.25, or 0.75 when reversed.
    float t = axis == 0 ? (screen.x - r.x) / size : (screen.y - r.y) / size;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable())
        UpdateFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable())
        UpdateFromPointer(data.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

}  // namespace engine
