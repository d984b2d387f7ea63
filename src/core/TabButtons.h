// A tab bar whose tabs are child buttons named by their index, each with an "activate" and a
// "deactivate" look of which one is shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class TabButtons : public engine::Component {
public:
    engine::ObjectRef<engine::GameObject> buttonParent;
    std::string activateName = "activate";
    std::string deactivateName = "deactivate";
    int currentIdx = 0;
    std::vector<engine::ObjectRef<engine::GameObject>> childs;
    std::vector<engine::ObjectRef<engine::GameObject>> activates;
    std::vector<engine::ObjectRef<engine::GameObject>> deactivates;
    std::function<void(int)> callback;
    bool isInit = false;

    void SetEventCallback(std::function<void(int)> handler);
    void ClickIdx(int idx, bool executeCallback);
    // The tab index is the button's name in decimal digits; any other name is ignored (logged).
    void ClickButton(engine::GameObject* obj);
    void Initialize();

private:
    void Select(int idx);
};
