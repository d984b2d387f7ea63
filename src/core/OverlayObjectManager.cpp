// One floating menu at a time, closed by the next touch.
#include "core/OverlayObjectManager.h"

#include "core/CoreLinks.h"
#include "core/OverlayObject.h"
#include "engine/GameObject.h"
#include "engine/Input.h"

void OverlayObjectManager::Show(OverlayObject* obj) {
    isTouch = false;
    for (const auto& menu : overlayObjs) {
        if (menu && menu.get() != obj)
            menu->gameObject()->SetActive(false);
    }
    if (obj)
        obj->gameObject()->SetActive(true);
}

void OverlayObjectManager::HideAll() {
    for (const auto& menu : overlayObjs) {
        if (menu)
            menu->gameObject()->SetActive(false);
    }
}

bool OverlayObjectManager::IsAnyShown() const {
    for (const auto& menu : overlayObjs) {
        if (menu && menu->isShown())
            return true;
    }
    return false;
}

// The close check comes before the touch-begin check, so the touch that is lifted closes the menus one
// frame after it ends and a new touch is only noted while a menu is shown.
void OverlayObjectManager::Update() {
    if (engine::Input::touchCount() == 0 && isTouch && !TutorialKeepsMenus()) {
        HideAll();
        isTouch = false;
    }
    if (IsAnyShown() && FirstTouchBegan())
        isTouch = true;
}

bool OverlayObjectManager::FirstTouchBegan() {
    return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

bool OverlayObjectManager::TutorialKeepsMenus() {
    const CoreLinks& links = CoreLinks::Current();
    return links.HasGuide() && links.GuideMissionType() == MissionType::Setting_Account_Enter;
}
