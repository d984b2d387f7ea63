// The transform of a UI element: anchors in its parent's rectangle, pivot, anchored position and size.
#pragma once

#include "engine/Transform.h"

#include <array>

namespace engine {

// The element's rectangle is placed in its parent's rectangle (a parent without a RectTransform counts as
// an empty rectangle at its origin): the anchors mark fractions of the parent rectangle, sizeDelta is the
// size beyond the anchors' span, and anchoredPosition is the pivot's offset from the anchor point (the
// anchors interpolated by the pivot). localPosition follows from these and setting it moves the element.
// A change of the rectangle marks the kept world transforms below stale too: the children's positions
// follow from it.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    explicit RectTransform(GameObject& owner) : Transform(owner) {}

    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) {
        anchorMin_ = v;
        MarkChanged();
    }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) {
        anchorMax_ = v;
        MarkChanged();
    }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) {
        pivot_ = v;
        MarkChanged();
    }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) {
        anchoredPosition_ = v;
        MarkChanged();
    }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) {
        sizeDelta_ = v;
        MarkChanged();
    }

    // The rectangle in local space: lower-left corner at -pivot * size.
    Rect rect() const;
    Vector2 size() const;
    // Sets the size along one axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // World positions of the corners: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Same, in this element's local space.
    std::array<Vector3, 4> GetLocalCorners() const;

private:
    Rect ParentRect() const;
    Vector2 AnchorPoint() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
