// World sprites: their picture through the camera, turned and mirrored with the object, with motion.
#include "engine/render/SpriteRenderer.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/art/Pictures.h"
#include "engine/render/Camera.h"
#include "engine/render/StandInPainter.h"

#include <cmath>

namespace engine {

// Draws a named sprite in the world by turning its object's transform into a screen rectangle, an
// angle, a mirror flag and a tint for StandInPainter. OnEnable stores the current time and
// DrawWorld measures a described motion from it, so enabling the object again restarts that
// motion. The world size is worked out afresh on each draw, so changes of scale or sprite show at
// once.
Vector2 SpriteRenderer::worldSize() const {
    if (!sprite_)
        return {};
    const Vector3 s = transform()->lossyScale();
    return {sprite_->size.x / sprite_->pixelsPerUnit * s.x, sprite_->size.y / sprite_->pixelsPerUnit * s.y};
}

void SpriteRenderer::OnEnable() {
    shownAt_ = Time::time();
}

namespace {

struct MotionFrame {
    float scale = 1.0f;
    float alpha = 1.0f;
    float degrees = 0.0f;
    float rise = 0.0f;  // world units upwards
};

MotionFrame MotionAt(const PictureDescription& d, float t) {
    MotionFrame f;
    // A zero or negative duration becomes half a second, which keeps the divisions by seconds
    // below valid.
    const float seconds = d.motionSeconds > 0.0f ? d.motionSeconds : 0.5f;
    const float p = Mathf::Clamp01(t / seconds);
    switch (d.motion) {
        case PictureDescription::Motion::Burst:
            // Grows quickly, then slows: the scale is 0.5 at the start, about 0.99 at half time
            // and 1.15 at the end. As p stays at 1 afterwards, alpha stays at 0 and DrawWorld
            // stops drawing the sprite.
            f.scale = 0.5f + 0.65f * (1.0f - (1.0f - p) * (1.0f - p));
            f.alpha = 1.0f - p * p;
            break;
        case PictureDescription::Motion::Spin:
            // Uses t rather than the clamped p, so the turning goes on after the first round.
            f.degrees = -360.0f * t / seconds;
            break;
        case PictureDescription::Motion::Pulse:
            f.scale = 1.0f + 0.08f * std::sin(6.2831853f * t / seconds);
            f.alpha = 0.85f + 0.15f * std::sin(6.2831853f * t / seconds);
            break;
        case PictureDescription::Motion::Rise: {
            // Starts over after each period: with seconds 2 and t 5, loop is 0.5, so the sprite is
            // 0.175 units up with alpha 0.75.
            const float loop = std::fmod(t, seconds) / seconds;
            f.rise = 0.35f * loop;
            f.alpha = 1.0f - loop * loop;
            break;
        }
        case PictureDescription::Motion::None:
            break;
    }
    return f;
}

}  // namespace

void SpriteRenderer::DrawWorld(RenderDevice& device, const Camera& camera) const {
    if (!sprite_ || !visible())
        return;
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const Vector3 euler = t->eulerAngles();
    // A half turn about y mirrors a flat sprite; then its turn about z runs the other way on the screen.
    const bool turnedOver = std::fabs(euler.y - 180.0f) < 1.0f;
    // Each cause of mirroring cancels another: flipX with a negative x scale shows the picture
    // unmirrored, and a half turn about y mirrors it again.
    const bool mirrored = (flipX_ != (scale.x < 0.0f)) != turnedOver;
    float degrees = turnedOver ? -euler.z : euler.z;
    Vector3 position = t->position();
    Vector2 size = worldSize();
    Color tint = color_;
    // Motion belongs to picture descriptions, so a sprite with its own image skips the lookup and
    // stays still.
    if (!sprite_->image) {
        if (const PictureDescription* d = Pictures::Find(sprite_->name);
            d && d->motion != PictureDescription::Motion::None) {
            const MotionFrame f = MotionAt(*d, Time::time() - shownAt_);
            size = size * f.scale;
            tint.a *= f.alpha;
            degrees += f.degrees;
            position.y += f.rise;
        }
    }
    if (tint.a <= 0.0f)
        return;
    const Rect r = ScreenBox(camera, position, size);
    StandInPainter::SpriteTurned(device, r, *sprite_, degrees, mirrored, tint,
                                 camera.pixelsPerUnit() / 100.0f);
}

}  // namespace engine
