// The game clock's values as absolute UTC instants. The clock runs on the player's wall time, while the
// outside services (analytics, the notification scheduler) take instants.
#pragma once

#include <functional>
#include <string>

#include "engine/DateTime.h"

class GameClockUtc {
public:
    using Converter = std::function<engine::DateTime(const engine::DateTime&)>;

    // A wall time of the game clock's zone as a UTC instant (kind Utc).
    static engine::DateTime ToUtc(const engine::DateTime& gameClockTime);
    // Replaces the conversion with the clock's own zone; an empty function restores the default, the
    // device's zone (the zone the clock holds until the player's zone is known).
    static void SetConverter(Converter converter);
    // The game clock now as a UTC text "yyyy-MM-dd HH:mm:ss" (the play date every report carries); ""
    // while no game manager runs.
    static std::string PlayDate();
};
