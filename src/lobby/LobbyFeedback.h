// Small answers the lobby's pages give the player: a toast by text key (a lack of something names it),
// whether the tutorial waits at a step, and the enabled and shown state of optional views.
#pragma once

#include <string>

#include "core/ButtonUtil.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/player/CostItem.h"
#include "data/tables/DescriptionFormat.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "lobby/GuideManager.h"

namespace lobby_feedback {

inline void Toast(const std::string& key) {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(TextManager::Get(key));
}

// "Common/Notify/Lack/Curreny" with the name of what is short.
inline void ToastLack(const CostItem::Data& cost) {
    if (PopupManager::HasInstance()) {
        PopupManager::Instance()->SimpleMessage(
            DescriptionFormat::Compose(TextManager::Get("Common/Notify/Lack/Curreny"), {cost.GetName()}));
    }
}

// The tutorial's current mission is `type` at `step` (any step when step < 0).
inline bool IsGuideAt(MissionType type, int step) {
    if (!GuideManager::HasInstance())
        return false;
    const GuideManager* guide = GuideManager::Instance();
    return guide->currentMissionType() == type && (step < 0 || guide->currentStep == step);
}

inline void EnableButton(ButtonUtil* button, bool enabled) {
    if (!button)
        return;
    if (enabled)
        button->Enable();
    else
        button->Disable();
}

inline void SetShown(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get())
        o->SetActive(shown);
}

}  // namespace lobby_feedback
