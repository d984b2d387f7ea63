// Base of the elements a player presses (buttons, toggles, sliders, input fields): interactable flag,
// canvas-group rules, and the colour tint of its target graphic per state.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

// Declares the shared base of pressable elements: the pointer flags, the interactable flag and the
// colours that RefreshTint picks from. Setters that affect the look refresh the tint at once, so
// callers need no extra step.
class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Scales alpha as well as the colour channels: the disabled alpha of 0.5 becomes 1.0 with a
    // multiplier of 2.
    float colorMultiplier = 1.0f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };

    // The element's own flag alone; IsInteractable() also asks the canvas groups.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    Graphic* targetGraphic() const { return target_; }
    void SetTargetGraphic(Graphic* graphic) {
        target_ = graphic;
        RefreshTint();
    }
    ColorBlock colors() const { return colors_; }
    // Replaces the whole block. To change one colour, take a copy from colors(), edit it and pass
    // it back.
    void SetColors(ColorBlock colors) {
        colors_ = colors;
        RefreshTint();
    }
    Transition transition() const { return transition_; }
    void SetTransition(Transition transition) {
        transition_ = transition;
        RefreshTint();
    }
    // Stays true when a held pointer leaves the element; OnPointerUp or OnDisable clears it.
    bool isPointerDown() const { return pointerDown_; }

    // An override should call this base version first, as Slider does, or the pressed flag and
    // tint are not updated.
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void RefreshTint();

private:
    Graphic* target_ = nullptr;
    ColorBlock colors_;
    Transition transition_ = Transition::ColorTint;
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
