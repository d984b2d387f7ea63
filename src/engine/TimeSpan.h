// A length of time in 100 ns ticks, with the components and totals the game's clock rules read.
#pragma once

#include <compare>
#include <cstdint>

namespace engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    explicit constexpr TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Whole units; each may be negative or beyond its usual range (90 minutes is fine).
    constexpr TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : TimeSpan(days, hours, minutes, seconds, 0) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
        : ticks_(((static_cast<int64_t>(days) * 86400 + static_cast<int64_t>(hours) * 3600 +
                   static_cast<int64_t>(minutes) * 60 + seconds) *
                      1000 +
                  milliseconds) *
                 TicksPerMillisecond) {}

    // From a count of units, rounded to the nearest millisecond (half away from zero) and kept within
    // the range of a span.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);
    static constexpr TimeSpan Zero() { return TimeSpan(0); }

    constexpr int64_t Ticks() const { return ticks_; }
    // Components, truncated toward zero and carrying the sign (-90 minutes: Hours -1, Minutes -30).
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    // Totals with the fraction.
    double TotalDays() const { return static_cast<double>(ticks_) * (1.0 / TicksPerDay); }
    double TotalHours() const { return static_cast<double>(ticks_) * (1.0 / TicksPerHour); }
    double TotalMinutes() const { return static_cast<double>(ticks_) * (1.0 / TicksPerMinute); }
    double TotalSeconds() const { return static_cast<double>(ticks_) * (1.0 / TicksPerSecond); }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) * (1.0 / TicksPerMillisecond); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

}  // namespace engine
