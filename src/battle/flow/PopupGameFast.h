// The offer of the faster game speeds for a rewarded video: the watched video makes them available for a
// while, steps the speed and starts the screen's countdown of that while.
#pragma once

#include "core/Popup.h"

class PopupGameFast : public Popup {
public:
    static constexpr const char* kClassName = "PopupGameFast";

    // Asks for the video ("GameFast") and closes at once.
    void ClickAdvertise();
    void ClickCancel();

    static void RegisterTemplate();
};
