// Base of everything drawn in the world (sprites, skeletons, particles, tile maps): its sorting order
// and how it draws itself through the camera.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <string>

namespace engine {

class Camera;
class RenderDevice;

class Renderer2D : public Component {
public:
    // Higher orders are drawn later (on top).
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    const std::string& sortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    bool visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

    virtual void DrawWorld(RenderDevice& device, const Camera& camera) const = 0;

    // The screen rectangle of a world-space box centred at a point.
    static Rect ScreenBox(const Camera& camera, Vector3 center, Vector2 worldSize);

private:
    int sortingOrder_ = 0;
    std::string sortingLayer_ = "Default";
    bool visible_ = true;
};

}  // namespace engine
