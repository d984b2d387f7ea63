// Fitting an element to its content.
#include "engine/ui/ContentSizeFitter.h"

#include "engine/RectTransform.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

// Axis 0 is horizontal and any other value vertical. An unconstrained axis keeps its current size,
// so one axis can be fitted while the other is left to the anchors.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    RectTransform* rt = rectTransform();
    if (mode == FitMode::Unconstrained || !rt)
        return;
    // Unconstrained has already returned, so anything but MinSize here means the preferred size.
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                  size);
}

}  // namespace engine
