// A floating menu shown by the overlay manager.
#include "core/OverlayObject.h"

#include "core/OverlayObjectManager.h"
#include "engine/GameObject.h"

// Opens a menu through the manager, so that the other listed menus close, and then positions it;
// without a manager it just activates itself.
void OverlayObject::Awake() {
    if (!rt)
        rt = gameObject();
}

engine::RectTransform* OverlayObject::element() const {
    engine::GameObject* object = rt ? rt.get() : gameObject();
    return object ? object->rectTransform() : nullptr;
}

bool OverlayObject::isShown() const {
    return gameObject()->activeSelf();
}

void OverlayObject::Show(engine::Vector3 position) {
    if (OverlayObjectManager* manager = OverlayObjectManager::Instance())
        manager->Show(this);
    else
        gameObject()->SetActive(true);
    engine::RectTransform* menu = element();
    if (!menu)
        return;
    // World position goes first, because setting it afterwards would overwrite the offset added in
    // anchored units.
    menu->SetPosition(position);
    menu->SetAnchoredPosition(menu->anchoredPosition() + offset);
}
