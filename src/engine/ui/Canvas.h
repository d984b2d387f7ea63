// The root of a UI tree: where it is drawn (over the screen or in the world), its sorting order, and
// the scale from canvas units to screen pixels.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas with its own sorting order.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // Screen pixels per canvas unit of a screen-space canvas (set by its CanvasScaler).
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Sizes a screen-space canvas to the screen (after its scaler ran), then lays out its tree.
    void UpdateCanvas();
    // Updates every live canvas of the current world (the event system and the renderer call it).
    static void ForceUpdateCanvases();
    // The canvases drawn as their own layer (root ones and nested ones that override sorting), in
    // drawing order: by sorting order, then by creation.
    static std::vector<Canvas*> SortedLayers();

    // World point of an element of this canvas to screen pixels, and back.
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;
    // The screen rectangle (bounding box of the corners) of a UI element.
    static Rect ScreenRectOf(const RectTransform& rect);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
};

}  // namespace engine
