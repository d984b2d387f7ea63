// A UI image: a sprite by name (drawn as a named panel when it has no picture), tinted by its colour,
// simple or filled.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

#include <string_view>

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    void SetSprite(std::string_view name) { sprite_ = Sprites::Get(name); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0: from the left (or bottom); 1: from the right (or top).
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = Mathf::Clamp01(amount); }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    // Sizes the element to its sprite's size.
    void SetNativeSize();

    float preferredWidth() const override { return sprite_ ? sprite_->size.x : 0.0f; }
    float preferredHeight() const override { return sprite_ ? sprite_->size.y : 0.0f; }

    // The part of the rectangle drawn (the whole of it unless filled).
    Rect FilledRect(const Rect& rect) const;
    void Draw(const UiDrawContext& context) const override;

private:
    const Sprite* sprite_ = nullptr;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
};

}  // namespace engine
