// Canvas group rules shared by selectables.
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine {

// Climbs from the object to the root. Within a group, interactable is tested before
// ignoreParentGroups, so a non-interactable group refuses even when it ignores its parents.
bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* o = object; o; o = o->parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled())
                continue;
            if (!g->interactable_)
                return false;
            if (g->ignoreParentGroups_)
                return true;
        }
    }
    return true;
}

}  // namespace engine
