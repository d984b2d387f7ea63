// The sliding on/off switch of the options screen.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

class OptionToggleButton : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> onObj;
    engine::ObjectRef<engine::GameObject> offObj;
    engine::ObjectRef<engine::GameObject> buttonObj;
    engine::Vector2 buttonOnPos;
    engine::Vector2 buttonOffPos;
    float tweenDuration = 0.2f;
    std::function<void(bool)> callbackEvent;
    bool isOn = false;

    // Shows the state and slides the knob; the event fires only when asked.
    void Set(bool on, bool executeCallback);
    // The switch's button: the opposite state, with the event.
    void ClickToggle() { Set(!isOn, true); }
};
