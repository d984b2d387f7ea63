// Whole-second and whole-day arithmetic on game-clock values, as the event and shop tables compare
// their stored date texts with the clock.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/DateExtensions.h"
#include "engine/DateTime.h"

namespace TableTime {

inline constexpr std::int64_t kTicksPerSecond = 10000000;

// Whole seconds from `from` to `to` (negative when `to` is earlier).
inline std::int64_t SecondsBetween(const engine::DateTime& from, const engine::DateTime& to) {
    return DateExtensions::ToTick(to) - DateExtensions::ToTick(from);
}
// Whole days from `from` to `to`, truncated toward zero.
inline int WholeDays(const engine::DateTime& from, const engine::DateTime& to) {
    return static_cast<int>((to.Ticks() - from.Ticks()) / (kTicksPerSecond * 86400));
}
// The stored text read back; Min when empty (so an empty date lies in the past).
inline engine::DateTime Read(std::string_view text) {
    return text.empty() ? engine::DateTime() : DateExtensions::ToDateTime(text);
}

}  // namespace TableTime
