// The game clock of GameManager: read from the web time source at every resume and expressed in the
// player's zone, then stepped by real time; the first step of a new day updates every player table and
// refreshes the open popups. It sits on the GameManager's object and keeps the zone the clock value is
// in, so a second zone change converts from that zone.
#pragma once

#include <functional>
#include <string>

#include "core/GameZone.h"
#include "core/WebTimeSource.h"
#include "engine/Component.h"
#include "engine/Routine.h"

class GameManager;

class GameClock : public engine::Component {
public:
    static constexpr const char* kOfflineMessage = "Please Check Device Online";

    // The clock component of the manager (added on first use).
    static GameClock& Of(GameManager& manager);

    // Reads the web time: on success stores it in the player's zone and lets the clock step; on failure
    // shows the retry box. Clears the manager's routine handle at the end.
    static engine::Routine UpdateOnlineTime(GameManager& manager);
    // Re-expresses the clock in the player's zone.
    static void SetTimeZone(GameManager& manager);
    // The zone of an id: the device's for "", else the system's, else a TimeZoneTable row's fixed offset,
    // else the device's.
    static GameZone GetTimeZoneInfo(const std::string& id);
    // One clock step; dropped until the player's data is loaded.
    static void AddSeconds(GameManager& manager, double seconds);

    // What a clock step asks of the shop, which expires its timed purchases on the clock before the step.
    static std::function<void()>& CheckPurchaseDates();

    WebTimeSource::Request timeSource = WebTimeSource::Configured();
    // The zone the clock value is in, and whether a web time was read into it.
    GameZone zone;
    bool hasWebTime = false;

private:
    static std::string PlayerZoneId();
    static void ShowRetry(GameManager& manager);
};
