// A value between a minimum and a maximum, set by pressing or dragging along the slider, with a fill
// and a handle that follow it.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Holds the range, the value and the optional fill and handle of a slider. Changing the range or
// the whole-number rule passes the current value through Set again without an event, while
// direction and part changes only redraw.
class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue() const { return min_; }
    // The value may move without listeners hearing of it: raising the minimum to 0.5 turns a value
    // of 0.2 into 0.5.
    void SetMinValue(float v) {
        min_ = v;
        Set(value_, false);
    }
    float maxValue() const { return max_; }
    // Set both ends before the value: a value of 5 given while the maximum is still 1 is cut to 1,
    // and raising the maximum later does not bring it back.
    void SetMaxValue(float v) {
        max_ = v;
        Set(value_, false);
    }
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v) {
        // Switching this on rounds the held value; switching it off does not restore the fraction.
        wholeNumbers_ = v;
        Set(value_, false);
    }
    Direction direction() const { return direction_; }
    void SetDirection(Direction d) {
        direction_ = d;
        UpdateVisuals();
    }
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    // For showing a value that came from elsewhere, without calling back the listeners that may
    // have supplied it.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float v);
    RectTransform* fillRect() const { return fill_; }
    void SetFillRect(RectTransform* rect) {
        fill_ = rect;
        UpdateVisuals();
    }
    RectTransform* handleRect() const { return handle_; }
    void SetHandleRect(RectTransform* rect) {
        handle_ = rect;
        UpdateVisuals();
    }
    UIEvent<float>& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(Vector2 screen);
    // True when the fraction counts from the right or the top edge.
    bool Reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }
    int Axis() const {
        return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
    }

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    // Either part may be null; UpdateVisuals skips it.
    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
    UIEvent<float> onValueChanged_;
};

}  // namespace engine
