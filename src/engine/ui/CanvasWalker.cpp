// The drawing-order walk of a canvas layer.
#include "engine/ui/CanvasWalker.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

#include <algorithm>

namespace engine {

Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that are apart would give a negative size: spans 0..10 and 20..30 give x0 = 20
    // and x1 = 10, so the width is clamped to 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

std::vector<CanvasItem> CanvasWalker::Collect(Canvas& layer) {
    std::vector<CanvasItem> out;
    if (layer.isActiveAndEnabled())
        Visit(*layer.gameObject(), layer, State{}, out);
    return out;
}

// Lists an object before its children, which gives the back to front order. State is passed by
// value, so what a group or mask changes reaches its own subtree but not its siblings.
void CanvasWalker::Visit(GameObject& object, const Canvas& layer, State state, std::vector<CanvasItem>& out) {
    if (!object.activeInHierarchy())
        return;
    if (&object != layer.gameObject()) {
        if (auto* nested = object.GetComponent<Canvas>();
            nested && nested->overrideSorting() && nested->enabled())
            return;  // drawn as its own layer
    }
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled())
            continue;
        // Only the alpha and raycast state of outer groups is dropped here; the mask clip stays in
        // force.
        if (g->ignoreParentGroups()) {
            state.alpha = 1.0f;
            state.blocks = true;
        }
        state.alpha *= g->alpha();
        state.blocks = state.blocks && g->blocksRaycasts();
    }
    Mask* mask = object.GetComponent<Mask>();
    if (mask && !mask->enabled())
        mask = nullptr;
    // The item is added before the clip is narrowed below, so a mask's own graphic is clipped by
    // outer masks but not by itself. A hidden mask graphic is still listed, with drawn false, so
    // it can take raycasts.
    if (auto* graphic = object.GetComponent<Graphic>(); graphic && graphic->enabled()) {
        CanvasItem item;
        item.graphic = graphic;
        item.screenRect = graphic->screenRect();
        item.clip = state.clip;
        item.alpha = state.alpha;
        item.blocksRaycasts = state.blocks;
        item.drawn = !mask || mask->showMaskGraphic();
        out.push_back(item);
    }
    if (mask && object.rectTransform()) {
        const Rect r = Canvas::ScreenRectOf(*object.rectTransform());
        state.clip = state.clip ? IntersectRects(*state.clip, r) : r;
    }
    for (GameObject* child : object.children())
        Visit(*child, layer, state, out);
}

}  // namespace engine
