// Spans from counts of units: rounded to whole milliseconds, as the game's runtime rounds them.
#include "engine/TimeSpan.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Every From function passes its unit's length in milliseconds here, where the count is rounded to
// whole milliseconds, limited to the int64 range and turned into ticks. NaN gives a zero span.
TimeSpan Interval(double value, double millisecondsPerUnit) {
    if (std::isnan(value))
        return TimeSpan(0);
    // The cast below truncates toward zero, so half is added away from zero first: 1.5 becomes 2.0
    // and gives 2, -1.5 becomes -2.0 and gives -2.
    double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double kMaxMillis =
        static_cast<double>(std::numeric_limits<int64_t>::max() / TimeSpan::TicksPerMillisecond);
    // Both limits, which also catch the infinities, must be tested before the cast, since
    // converting a double outside int64's range is undefined.
    if (millis >= kMaxMillis)
        return TimeSpan(std::numeric_limits<int64_t>::max());
    if (millis <= -kMaxMillis)
        return TimeSpan(std::numeric_limits<int64_t>::min());
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, 1.0);
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, 1000.0);
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, 60'000.0);
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, 3'600'000.0);
}
TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, 86'400'000.0);
}

}  // namespace engine
