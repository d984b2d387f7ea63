// The random boxes' chances: a page of text opened from the shop.
#pragma once

#include "popups/FeaturePopup.h"

class PopupProbability : public FeaturePopup {
public:
    // Registers the popup's template: the frame with the page's text.
    static void RegisterTemplate();
};
