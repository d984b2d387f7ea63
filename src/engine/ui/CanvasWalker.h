// Walks one canvas layer in drawing order and lists its visible graphics with the state that applies to
// each: the group alpha, whether raycasts reach it, and the mask clip around it.
#pragma once

#include "engine/Math.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class GameObject;

struct CanvasItem {
    Graphic* graphic = nullptr;
    Rect screenRect;
    std::optional<Rect> clip;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool drawn = true;  // false for a mask's hidden graphic
};

class CanvasWalker {
public:
    // The graphics of the layer, back to front.
    static std::vector<CanvasItem> Collect(Canvas& layer);

private:
    struct State {
        float alpha = 1.0f;
        bool blocks = true;
        std::optional<Rect> clip;
    };
    static void Visit(GameObject& object, const Canvas& layer, State state, std::vector<CanvasItem>& out);
};

// The overlap of two rectangles (empty when apart).
Rect IntersectRects(const Rect& a, const Rect& b);

}  // namespace engine
