// A time zone the game clock can be expressed in: the device's own, one of the system's time-zone
// database, or a fixed offset from UTC without daylight saving.
#pragma once

#include <optional>
#include <string>

#include "engine/DateTime.h"

namespace date {
class time_zone;
}

class GameZone {
public:
    enum class Kind { Device, System, Fixed };

    // The device's zone.
    GameZone() = default;
    // The system zone of that id, or none when the database does not know it.
    static std::optional<GameZone> FromSystem(const std::string& id);
    static GameZone Fixed(const std::string& id, int offsetSeconds);

    Kind kind() const { return kind_; }
    // Empty for the device's zone.
    const std::string& id() const { return id_; }
    // Wall-clock time of this zone to UTC, and back (a wall time that a clock change skips or repeats
    // reads as its earliest instant).
    engine::DateTime ToUtc(const engine::DateTime& wallClock) const;
    engine::DateTime FromUtc(const engine::DateTime& utc) const;
    bool operator==(const GameZone& other) const { return kind_ == other.kind_ && id_ == other.id_; }

private:
    Kind kind_ = Kind::Device;
    std::string id_;
    const date::time_zone* zone_ = nullptr;
    int offsetSeconds_ = 0;
};
