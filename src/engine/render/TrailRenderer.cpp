// Trails.
#include "engine/render/TrailRenderer.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/art/Pictures.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// Keeps a queue of timed positions, oldest at the front, and draws it as fading dots. LateUpdate
// adds a point only after a move of more than 0.01, so a resting object's trail ages away;
// DrawWorld reads the queue.
void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    const Vector3 here = transform()->position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) > 0.01f)
        points_.push_back({here, now});
    while (!points_.empty() && now - points_.front().time > seconds_)
        points_.pop_front();
    while (points_.size() > 64)
        points_.pop_front();
}

void TrailRenderer::DrawWorld(RenderDevice& device, const Camera& camera) const {
    const float now = Time::time();
    for (const Point& p : points_) {
        const float life = 1.0f - Mathf::Clamp01((now - p.time) / seconds_);
        if (life <= 0.0f)
            continue;
        // At half life a dot has 0.675 of the width and 0.4 of the colour's alpha.
        const float size = width_ * (0.35f + 0.65f * life);
        device.DrawImage(Pictures::SoftDot(), ScreenBox(camera, p.position, {size, size}),
                         {color_.r, color_.g, color_.b, color_.a * life * 0.8f});
    }
}

}  // namespace engine
