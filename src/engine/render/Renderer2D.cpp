// World-to-screen boxes for world renderers.
#include "engine/render/Renderer2D.h"

#include "engine/render/Camera.h"

#include <cmath>

namespace engine {

// Turns a world-space centre and size into a screen rectangle. Signs are dropped from the size, so
// a mirrored scale still gives positive width and height.
Rect Renderer2D::ScreenBox(const Camera& camera, Vector3 center, Vector2 size) {
    const Vector3 c = camera.WorldToScreenPoint(center);
    const float ppu = camera.pixelsPerUnit();
    const float w = std::fabs(size.x) * ppu, h = std::fabs(size.y) * ppu;
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

}  // namespace engine
