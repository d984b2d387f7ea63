// The popup layer's looks: its canvas, fade, input block, message box, toast, notice bar and loading
// indicator, with every layout value and timing of them in this one place.
#pragma once

#include "engine/GameObject.h"

class PopupManager;
class SimpleMessageObj;

class PopupLayout {
public:
    static constexpr int kCanvasSortingOrder = 100;

    // Builds the layer's canvas under the manager's object and wires the manager's fields to it.
    static void Build(PopupManager& manager);
    // One toast under the parent.
    static SimpleMessageObj* BuildToast(engine::GameObject* parent);
};
