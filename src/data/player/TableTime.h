// Whole-second and whole-day arithmetic on game-clock values, as the event and shop tables compare
// their stored date texts with the clock.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/player/PlayerClock.h"
#include "engine/DateTime.h"

namespace TableTime {

inline constexpr std::int64_t kTicksPerSecond = 10000000;
inline constexpr std::int64_t kEpochTicks = 621355968000000000;

// Whole seconds since 1970-01-01 of the wall-clock value (truncated toward zero).
inline std::int64_t ToTick(const engine::DateTime& time) {
    return (time.Ticks() - kEpochTicks) / kTicksPerSecond;
}
// Whole seconds from `from` to `to` (negative when `to` is earlier).
inline std::int64_t SecondsBetween(const engine::DateTime& from, const engine::DateTime& to) {
    return ToTick(to) - ToTick(from);
}
// Whole days from `from` to `to`, truncated toward zero.
inline int WholeDays(const engine::DateTime& from, const engine::DateTime& to) {
    return static_cast<int>((to.Ticks() - from.Ticks()) / (kTicksPerSecond * 86400));
}
// Calendar days from the day of `from` to the day of `to`.
inline int CalendarDays(const engine::DateTime& from, const engine::DateTime& to) {
    return WholeDays(from.Date(), to.Date());
}
inline bool IsSameMonth(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}
// The stored text read back; Min when empty (so an empty date lies in the past).
inline engine::DateTime Read(std::string_view text) {
    return text.empty() ? engine::DateTime() : PlayerClock::ToDateTime(text);
}

}  // namespace TableTime
