// The battle board's touch area.
#include "battle/flow/BoardTouchArea.h"

#include "battle/flow/UIManager.h"

void BoardTouchArea::OnPointerDown(engine::PointerEventData& /*data*/) {
    if (screen)
        screen->PointerDown();
}

void BoardTouchArea::OnPointerUp(engine::PointerEventData& /*data*/) {
    if (screen)
        screen->PointerUp();
}
