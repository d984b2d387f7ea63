// Row and column layout: sizes from the children's minimum, preferred and flexible sizes.
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/RectTransform.h"

#include <algorithm>

namespace engine {

// Lays out rows and columns with the same code by asking, for each axis, whether the children run
// along it or lie across it. CalcAlongAxis adds up the children's sizes and stores the group's
// totals; SetChildrenAlongAxis reads those totals back, so the same axis must be calculated first.
// Both get child sizes from GetChildSizes, which keeps measuring and placing in agreement. A child
// whose size is not controlled counts with its size delta as both minimum and preferred, and
// forced expansion lifts the flexible share to at least 1.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, float& min,
                                                    float& preferred, float& flexible) const {
    if (!controlSize_[axis]) {
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0.0f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand_[axis])
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0.0f;
    // True for the axis across the children: height in a row, width in a column.
    const bool alongOtherAxis = vertical_ ^ (axis == 1);
    const auto children = RectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        if (alongOtherAxis) {
            // Across the children the largest one decides, with the padding counted once for each
            // comparison.
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // Every child added a gap after itself, one too many. An empty group has none to remove and
    // keeps just its padding.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // A child may report a preferred size below its minimum, so the total is lifted to keep the
    // two in order.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    const float size = RectSize(axis);
    const float padding = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = vertical_ ^ (axis == 1);
    const auto children = RectChildren();
    if (alongOtherAxis) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, min, preferred, flexible);
            // The child fills the inner space but stays at its preferred size unless it is
            // flexible. For size 200, padding 20 and preferred 100 that is 100, or 180 when
            // flexible. A minimum larger than the inner space wins and overflows.
            const float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
            const float start = GetStartOffset(axis, required);
            if (controlSize_[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // The child keeps its own size and is shifted inside its slot: a slot of 180, a
                // child of 100 and alignment 0.5 move it by 40.
                SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? padding_.left : padding_.top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - TotalPreferred(axis);
    if (surplus > 0.0f) {
        // Space beyond the preferred total either moves the whole block by its alignment or is
        // shared out by flexible weight: a surplus of 60 over a total of 3 gives 20 per unit.
        if (TotalFlexible(axis) == 0.0f)
            pos = GetStartOffset(axis, TotalPreferred(axis) - padding);
        else
            flexibleMultiplier = surplus / TotalFlexible(axis);
    }
    float minMaxLerp = 0.0f;
    // Tells how far the children may grow from minimum to preferred: totals of 100 and 200 in a
    // size of 150 give 0.5. Equal totals are skipped to avoid dividing by zero.
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, min, preferred, flexible);
        float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp);
        childSize += flexible * flexibleMultiplier;
        if (controlSize_[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
        }
        // Moves on by the slot, not by the child's own size, so uncontrolled children are spaced
        // by their share too.
        pos += childSize + spacing_;
    }
}

}  // namespace engine
