// A scroll view: content moved inside a viewport by dragging and the wheel, with elastic or clamped
// edges, inertia after a release, and a normalized position (0 left / bottom, 1 right / top).
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Holds the settings and the running state of a scroll view, and takes its input through five
// pointer handlers plus a LateUpdate step. Positions are handled one axis at a time, 0 for
// horizontal and 1 for vertical, and the vector form joins the two. Other components steer it from
// outside: a pager watches isDragging() for a release, then calls StopMovement() before it sets a
// position of its own.
class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return content_; }
    // Stores the pointer and nothing else: velocity_ and the drag start positions keep the values
    // they had with the former content.
    void SetContent(RectTransform* content) { content_ = content; }
    // The visible area (the scroll view itself when none).
    RectTransform* viewport() const { return viewport_; }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType type) { movementType_ = type; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float v) { elasticity_ = v; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float v) { decelerationRate_ = v; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float v) { scrollSensitivity_ = v; }
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    // Clears the velocity only. A drag in progress goes on, since dragging_ is left as it is.
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(v, 1); }

    // Returned by reference, so listeners are added to the view's own list and not to a copy.
    UIEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vector2 min, max;
        // Corner (-50, 0) to corner (150, 300) gives a size of (200, 300). The result is negative
        // on an axis where min exceeds max.
        Vector2 size() const { return max - min; }
    };
    RectTransform* ViewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    float NormalizedAxis(int axis) const;
    void SetNormalizedAxis(float value, int axis);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    Vector2 LocalPointInView(Vector2 screen) const;
    // Static, so it can use nothing of the view but the two numbers passed in.
    static float RubberDelta(float overStretching, float viewSize);

    // Null until set, so code that follows either pointer has to allow for null.
    RectTransform* content_ = nullptr;
    RectTransform* viewport_ = nullptr;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    // Starts outside the 0 to 1 span, so it equals no position between the edges.
    Vector2 prevNormalized_{-1.0f, -1.0f};
    UIEvent<Vector2> onValueChanged_;
};

}  // namespace engine
