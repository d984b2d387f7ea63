// The game clock as the player tables read it. The game installs the game clock as the source at
// start-up; tests pin the clock with SetSource. The date rules on its values are DateExtensions'.
#pragma once

#include <functional>

#include "engine/DateTime.h"

class PlayerClock {
public:
    // The installed clock (the game's: GameManager.dateTime), else the device's local time.
    static engine::DateTime Now();
    // Replaces the clock's source; an empty function restores the default.
    static void SetSource(std::function<engine::DateTime()> source);
};
