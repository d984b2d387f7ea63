// One page of the lobby's bottom menu; the lobby refreshes the page it shows.
#pragma once

#include "engine/Component.h"

class MainPage : public engine::Component {
public:
    virtual void Init() {}
    // Redraws the page from the player's tables.
    virtual void Refresh() {}
    virtual bool IsAvailableSwipe() { return true; }
};
