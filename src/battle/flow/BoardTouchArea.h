// The battle board's touch area: a full-screen element beneath the battle screen's controls whose press
// and release go to the screen (the board takes what it can, the rest scrolls the view).
#pragma once

#include "engine/Component.h"
#include "engine/ui/EventInterfaces.h"

class UIManager;

class BoardTouchArea : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler {
public:
    UIManager* screen = nullptr;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
};
