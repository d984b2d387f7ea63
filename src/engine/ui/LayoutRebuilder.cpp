// The two-axis layout pass.
#include "engine/ui/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Runs a full layout pass over a tree, one axis at a time. Each axis first collects sizes from the
// leaves up, then applies them from the root down, so the vertical collection already sees the
// widths set by the horizontal half. Inactive branches are left out of both walks.
void LayoutRebuilder::Rebuild(RectTransform& root) {
    GameObject& object = *root.gameObject();
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(object, axis);
        SetLayouts(object, axis);
    }
}

void LayoutRebuilder::CalculateInputs(GameObject& object, int axis) {
    if (!object.activeInHierarchy())
        return;
    // Children go first because a parent's totals may be built from what its children report.
    for (GameObject* child : object.children())
        CalculateInputs(*child, axis);
    for (const auto& c : object.components()) {
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e || !c->isActiveAndEnabled())
            continue;
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void LayoutRebuilder::SetLayouts(GameObject& object, int axis) {
    if (!object.activeInHierarchy() || !object.rectTransform())
        return;
    // Fitters run before the groups, so a group on the same object that reads its own size sees
    // any change a fitter made.
    for (ContentSizeFitter* f : object.GetComponents<ContentSizeFitter>()) {
        if (!f->enabled())
            continue;
        if (axis == 0)
            f->SetLayoutHorizontal();
        else
            f->SetLayoutVertical();
    }
    for (LayoutGroup* g : object.GetComponents<LayoutGroup>()) {
        if (!g->enabled())
            continue;
        if (axis == 0)
            g->SetLayoutHorizontal();
        else
            g->SetLayoutVertical();
    }
    for (GameObject* child : object.children())
        SetLayouts(*child, axis);
}

}  // namespace engine
