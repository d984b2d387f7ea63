// A fading trail behind a moving object (a magic shot's tail): where the object was over the last
// moments, drawn as soft dots that shrink and fade with their age. Looks only.
#pragma once

#include "engine/render/Renderer2D.h"

#include <deque>

namespace engine {

class TrailRenderer : public Renderer2D {
public:
    Color color() const { return color_; }
    void SetColor(Color colour) { color_ = colour; }
    // Width of the trail at its head, in world units.
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    // How long a point of the trail stays, in seconds of game time.
    float seconds() const { return seconds_; }
    void SetSeconds(float seconds) { seconds_ = seconds > 0.0f ? seconds : 0.1f; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

    void DrawWorld(RenderDevice& device, const Camera& camera) const override;

protected:
    void OnEnable() override { Clear(); }
    void LateUpdate() override;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    std::deque<Point> points_;
    Color color_ = Color::White();
    float width_ = 0.25f;
    float seconds_ = 0.25f;
};

}  // namespace engine
