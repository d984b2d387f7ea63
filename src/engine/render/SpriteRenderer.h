// A sprite in the world, by name, with colour, flips and sorting order; it turns with its object, and a
// picture description's motion (a burst, a spin, a pulse, a rise) plays from the time it is shown.
#pragma once

#include "engine/render/Renderer2D.h"
#include "engine/render/Sprite.h"

#include <string_view>

namespace engine {

class SpriteRenderer : public Renderer2D {
public:
    const Sprite* sprite() const { return sprite_; }
    void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
    void SetSprite(std::string_view name) { sprite_ = Sprites::Get(name); }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool v) { flipY_ = v; }
    // Size in world units (the sprite's pixels over its pixels per unit, times the object's scale).
    Vector2 worldSize() const;

    void DrawWorld(RenderDevice& device, const Camera& camera) const override;

protected:
    void OnEnable() override;

private:
    float shownAt_ = 0.0f;
    const Sprite* sprite_ = nullptr;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
