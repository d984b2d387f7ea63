// A calendar date and time in 100 ns ticks from 0001-01-01 00:00:00 (proleptic Gregorian calendar),
// tagged Unspecified, Utc or Local; the value type behind the game clock and every stored date text.
#pragma once

#include "engine/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

class DateTime {
public:
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    // 0001-01-01 00:00:00 and 9999-12-31 23:59:59.9999999.
    static const DateTime MinValue;
    static const DateTime MaxValue;

    // MinValue.
    constexpr DateTime() = default;
    // Ticks outside [0, MaxTicks] are clamped to the nearest end, with a log line.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Invalid fields (2023-02-30, hour 24) give MinValue with a log line; TryCreate tells instead.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    static bool IsLeapYear(int year);
    // Days of the month; 0 for a month or year out of range.
    static int DaysInMonth(int year, int month);

    // The system clock in UTC, and the same instant as wall-clock time of the device's zone.
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime Today();

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;
    // 1 to 366.
    int DayOfYear() const;
    // 00:00:00 of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const;
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // Every Add keeps the kind; a result outside [MinValue, MaxValue] is clamped with a log line.
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    // Fractional units are rounded to the nearest millisecond (half away from zero).
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    // Same day of a later or earlier month; a day beyond that month's last becomes its last (Jan 31 + 1
    // month = Feb 28 or 29). The time of day stays.
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    // Device-local time to UTC and back through the C library's zone; a value already of the wanted
    // kind is returned as it is, and an Unspecified one is taken to be of the other kind.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Comparison and equality look at the ticks only, not the kind.
    constexpr bool operator==(const DateTime& o) const { return ticks_ == o.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& o) const { return ticks_ <=> o.ticks_; }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan(ticks_ - o.ticks_); }

    // Custom format in the invariant culture: yyyy yy MM M MMM MMMM dd d ddd dddd HH H hh h mm m ss s,
    // f to fffffff (fraction digits), tt t (AM/PM), text in quotes or after a backslash; all else literal.
    std::string Format(std::string_view pattern) const;
    // "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd" and "HH:mm:ss".
    std::string ToDateTimeText() const;
    std::string ToDateText() const;
    std::string ToTimeText() const;

    // Exact parse of a numeric pattern (yyyy MM dd HH mm ss and f runs, each exactly as many digits,
    // and literal characters); nothing on any mismatch or impossible date.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern,
                                              DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> ParseDateTimeText(std::string_view text);  // "yyyy-MM-dd HH:mm:ss"
    static std::optional<DateTime> ParseDateText(std::string_view text);      // "yyyy-MM-dd"
    // A lenient parse of the common invariant forms: a date as y-M-d, y/M/d or M/d/y, optionally followed
    // (after a space or 'T') by H:mm, H:mm:ss or H:mm:ss.fraction, optionally followed by 'Z' or an offset
    // (+09:00), which turn the value into device-local time; surrounding blanks are ignored.
    static std::optional<DateTime> Parse(std::string_view text);
    // An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"): UTC; a wrong weekday is refused.
    static std::optional<DateTime> ParseHttpDate(std::string_view text);

private:
    constexpr DateTime(int64_t ticks, DateTimeKind kind, bool) : ticks_(ticks), kind_(kind) {}

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::MinValue{0, DateTimeKind::Unspecified, true};
inline constexpr DateTime DateTime::MaxValue{DateTime::MaxTicks, DateTimeKind::Unspecified, true};

}  // namespace engine
