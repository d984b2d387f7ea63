// Base of every drawn UI element (images, texts, skeleton views): colour, raycast target, the canvas
// it belongs to and its rectangle on the screen.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RenderDevice;

// What a graphic needs to draw itself.
struct UiDrawContext {
    RenderDevice& device;
    Rect screenRect;          // the element's rectangle on the screen
    float alpha = 1.0f;       // canvas groups and cross-fades multiplied together
    float pixelScale = 1.0f;  // screen pixels per canvas unit
};

class Graphic : public Component {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color color) { color_ = color; }
    void SetAlpha(float alpha) {
        color_.a = alpha;
        SetColor(color_);
    }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // An extra alpha the element fades with (a toggle's check mark), separate from its colour.
    float rendererAlpha() const { return rendererAlpha_; }
    void SetRendererAlpha(float alpha) { rendererAlpha_ = alpha; }
    // The tint a selectable's state puts on its target graphic.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // The nearest canvas above (or on) this element; null outside a canvas.
    Canvas* canvas() const;
    // The element's rectangle in screen pixels (the bounding box of its corners).
    Rect screenRect() const;

    // The colour as drawn: colour x state tint, alpha x the given multiplier.
    Color DrawColor(float alpha) const;
    virtual void Draw(const UiDrawContext& context) const = 0;

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    float rendererAlpha_ = 1.0f;
    bool raycastTarget_ = true;
};

}  // namespace engine
