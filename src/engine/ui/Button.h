// A pressable button: its click event runs when a press is released on it without becoming a drag.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<>& onClick() { return onClick_; }
    void OnPointerClick(PointerEventData& data) override;
    // Clicks the button as a press would (only when active and interactable).
    void Press();

private:
    UIEvent<> onClick_;
};

}  // namespace engine
