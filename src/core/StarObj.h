// A row of stars of which the first ones are shown.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class StarObj : public engine::Component {
public:
    std::vector<engine::ObjectRef<engine::GameObject>> starObjs;

    // Shows star i exactly when i <= showNum.
    void Set(int showNum) {
        for (int i = 0; i < static_cast<int>(starObjs.size()); ++i) {
            if (engine::GameObject* star = starObjs[i].get())
                star->SetActive(i <= showNum);
        }
    }
};
