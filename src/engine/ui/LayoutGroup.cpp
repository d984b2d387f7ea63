// Shared layout-group geometry.
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"

namespace engine {

// Supplies the arithmetic shared by layout groups: which children count, which totals the group
// reports, and where a child's rectangle goes. Padding and alignment become a start offset
// measured from the left or top edge, and only the final placement turns such a distance into
// anchors and a pivot position.
std::vector<RectTransform*> LayoutGroup::RectChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* child : gameObject()->children()) {
        if (!child->activeInHierarchy())
            continue;
        RectTransform* rt = child->rectTransform();
        if (rt && !LayoutUtility::IgnoresLayout(*rt))
            out.push_back(rt);
    }
    return out;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::RectSize(int axis) const {
    const Rect r = rectTransform()->rect();
    return axis == 0 ? r.width : r.height;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    // Reads the anchor's number as a 3 by 3 grid, row by row: 5 is column 2, row 1, giving 1.0
    // across and 0.5 down.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding +
                           static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    // Size 200, padding 10 on both sides and content 100 leave 80; centred, the start is 10 + 40 =
    // 50. Content that is too large makes the surplus negative.
    const float surplus = RectSize(axis) - required;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    const float size = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
    SetChildAlongAxis(child, axis, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 aMin = child.anchorMin(), aMax = child.anchorMax(), delta = child.sizeDelta();
    Vector2 anchored = child.anchoredPosition();
    const Vector2 pivot = child.pivot();
    if (axis == 0) {
        aMin.x = aMax.x = 0.0f;
        delta.x = size;
        anchored.x = pos + size * pivot.x;
    } else {
        aMin.y = aMax.y = 1.0f;
        delta.y = size;
        // Local y points up while pos counts down from the top: pos 10, size 40 and pivot 0.5 give
        // -30, so the top edge lies at -10.
        anchored.y = -pos - size * (1.0f - pivot.y);
    }
    child.SetAnchorMin(aMin);
    child.SetAnchorMax(aMax);
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(anchored);
}

}  // namespace engine
