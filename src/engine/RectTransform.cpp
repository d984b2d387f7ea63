// UI rectangles: the element's rectangle, position and corners from anchors, pivot and size.
#include "engine/RectTransform.h"

namespace engine {

// Works out a UI element's rectangle from its parent's rectangle on each call and keeps no derived
// value here. A read climbs through the parents' rect() and size() until it meets a parent that is
// not a RectTransform. The setters solve the same formulas backwards for sizeDelta or
// anchoredPosition, then call MarkChanged.
Rect RectTransform::ParentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : Rect{};
}

Vector2 RectTransform::size() const {
    Rect pr = ParentRect();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a sizeDelta of 20, the width is 800 *
    // 0.5 + 20 = 420.
    return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
            pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    if (axis == Axis::Horizontal) {
        // For a width of 300 over an anchor span of 400, sizeDelta becomes -100.
        sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
    }
    MarkChanged();
}

Vector2 RectTransform::AnchorPoint() const {
    Rect pr = ParentRect();
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vector3 RectTransform::localPosition() const {
    Vector2 p = AnchorPoint() + anchoredPosition_;
    return {p.x, p.y, localPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    // Only the offset from the present anchor point is stored, so a later change of the anchors or
    // the parent's size moves the element.
    anchoredPosition_ = position.xy() - AnchorPoint();
    localPosition_.z = position.z;
    MarkChanged();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto corners = GetLocalCorners();
    for (auto& c : corners)
        c = TransformPoint(c);
    return corners;
}

}  // namespace engine
