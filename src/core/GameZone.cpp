// Time zones of the game clock, from the system's time-zone database.
#include "core/GameZone.h"

#include <date/tz.h>

#include "engine/Log.h"

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// Converts between a zone's wall-clock time and UTC, by plain arithmetic for a fixed offset, the
// date library for a named zone and the engine's local-time conversion for the device. SinceEpoch
// and FromEpoch bridge the engine's ticks and the library's epoch-based time points.
constexpr std::int64_t kTicksPerSecond = 10'000'000;

Ticks SinceEpoch(const engine::DateTime& time) {
    return Ticks(time.Ticks() - engine::DateTime::UnixEpochTicks);
}

engine::DateTime FromEpoch(Ticks ticks, engine::DateTimeKind kind) {
    return engine::DateTime(ticks.count() + engine::DateTime::UnixEpochTicks, kind);
}

}  // namespace

std::optional<GameZone> GameZone::FromSystem(const std::string& id) {
    if (id.empty())
        return std::nullopt;
    try {
        GameZone zone;
        zone.kind_ = Kind::System;
        zone.id_ = id;
        // An unknown name makes locate_zone throw, which becomes an empty result below. The
        // pointer refers to the library's own database, so GameZone does not own it and can be
        // copied freely.
        zone.zone_ = date::locate_zone(id);
        return zone;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

GameZone GameZone::Fixed(const std::string& id, int offsetSeconds) {
    GameZone zone;
    zone.kind_ = Kind::Fixed;
    zone.id_ = id;
    zone.offsetSeconds_ = offsetSeconds;
    return zone;
}

engine::DateTime GameZone::ToUtc(const engine::DateTime& wallClock) const {
    switch (kind_) {
        case Kind::Fixed:
            // Offsets are positive east of UTC: 09:00 at 32400 seconds becomes 00:00.
            return engine::DateTime(wallClock.Ticks() - offsetSeconds_ * kTicksPerSecond,
                                    engine::DateTimeKind::Utc);
        case Kind::System: {
            const date::local_time<Ticks> local{SinceEpoch(wallClock)};
            // Without a choose argument, to_sys throws for a skipped or repeated wall time.
            return FromEpoch(zone_->to_sys(local, date::choose::earliest).time_since_epoch(),
                             engine::DateTimeKind::Utc);
        }
        case Kind::Device:
        default:
            return wallClock.SpecifyKind(engine::DateTimeKind::Local).ToUniversalTime();
    }
}

engine::DateTime GameZone::FromUtc(const engine::DateTime& utc) const {
    switch (kind_) {
        case Kind::Fixed:
            return engine::DateTime(utc.Ticks() + offsetSeconds_ * kTicksPerSecond,
                                    engine::DateTimeKind::Unspecified);
        case Kind::System: {
            const date::sys_time<Ticks> instant{SinceEpoch(utc)};
            return FromEpoch(zone_->to_local(instant).time_since_epoch(), engine::DateTimeKind::Unspecified);
        }
        case Kind::Device:
        default:
            // The value is marked as UTC before conversion, and the kind is cleared afterwards so
            // that all branches return Unspecified.
            return utc.SpecifyKind(engine::DateTimeKind::Utc)
                .ToLocalTime()
                .SpecifyKind(engine::DateTimeKind::Unspecified);
    }
}
