// A pair of objects of which one is shown.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

// Activate shows one of two objects and hides the other according to its flag; if one is not set,
// the other is still switched.
class ToggleObj : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> activateObj;
    engine::ObjectRef<engine::GameObject> deactivateObj;

    void Activate(bool isActivate) {
        if (engine::GameObject* on = activateObj.get())
            on->SetActive(isActivate);
        if (engine::GameObject* off = deactivateObj.get())
            off->SetActive(!isActivate);
    }
};
