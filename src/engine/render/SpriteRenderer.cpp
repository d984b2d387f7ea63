// Sprite drawing as a stand-in panel.
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/StandInPainter.h"

namespace engine {

Vector2 SpriteRenderer::worldSize() const {
    if (!sprite_)
        return {};
    const Vector3 s = transform()->lossyScale();
    return {sprite_->size.x / sprite_->pixelsPerUnit * s.x, sprite_->size.y / sprite_->pixelsPerUnit * s.y};
}

void SpriteRenderer::DrawWorld(RenderDevice& device, const Camera& camera) const {
    if (!sprite_ || !visible())
        return;
    const Rect r = ScreenBox(camera, transform()->position(), worldSize());
    StandInPainter::Sprite(device, r, *sprite_, color_, camera.pixelsPerUnit() / 100.0f);
}

}  // namespace engine
