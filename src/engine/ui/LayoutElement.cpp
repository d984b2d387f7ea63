// Picking an element's layout sizes from the components that report them.
#include "engine/ui/LayoutElement.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace engine {

namespace {
// Settles one size for a rectangle on one axis by asking the active, enabled layout components on
// its object. The size getters hand a small lambda to one shared search that resolves competing
// answers by priority, while IgnoresLayout is a separate test that skips this search. Nothing is
// cached, so each call walks the components again.
template <typename F>
float Pick(const RectTransform& rect, F&& value) {
    float best = -1.0f;
    int bestPriority = -1000;
    for (const auto& c : rect.gameObject()->components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled())
            continue;
        const float v = value(*e);
        // A negative report is dropped before its priority counts, so an unset size lets a lower
        // priority through: -1 at priority 1 and 40 at priority 0 give 40.
        if (v < 0.0f)
            continue;
        const int p = e->layoutPriority();
        if (p > bestPriority) {
            best = v;
            bestPriority = p;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    // With no opinion from any component, best is still -1 and the result becomes 0.
    return std::max(best, 0.0f);
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Pick(rect, [](const ILayoutElement& e) { return e.minWidth(); })
                     : Pick(rect, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float pref = axis == 0 ? Pick(rect, [](const ILayoutElement& e) { return e.preferredWidth(); })
                                 : Pick(rect, [](const ILayoutElement& e) { return e.preferredHeight(); });
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Pick(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : Pick(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    for (LayoutElement* e : rect.gameObject()->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout())
            return true;
    return false;
}

}  // namespace engine
