// The date operations every timed rule uses on the game clock: stored date texts, seconds since 1970 of
// the wall-clock value, weeks from Monday to Sunday, period starts, day numbers since a purchase, and the
// seconds left until the next day, week or month. The one implementation for the player tables and the
// application core alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/TimeType.h"
#include "engine/DateTime.h"

class DateExtensions {
public:
    // Whole seconds since 1970-01-01 00:00:00 of the wall-clock value, no zone conversion.
    static std::int64_t ToTick(const engine::DateTime& time);
    static engine::DateTime LongToDateTime(std::int64_t seconds);
    // "yyyy-MM-dd HH:mm:ss", its device-local-to-UTC form, "yyyy-MM-dd" and "HH:mm:ss".
    static std::string ToAll(const engine::DateTime& time);
    static std::string ToAllUTC(const engine::DateTime& time);
    static std::string ToDate(const engine::DateTime& time);
    static std::string ToTime(const engine::DateTime& time);
    // The general invariant parse, then "yyyy-MM-dd HH:mm:ss"; the device's local time when neither reads.
    static engine::DateTime ToDateTime(std::string_view text);
    // Both fall in one Monday-to-Sunday week.
    static bool IsSameWeek(const engine::DateTime& a, const engine::DateTime& b);
    static bool IsSameWeek(std::string_view stored, const engine::DateTime& time);
    // Same year and same month.
    static bool IsSameMonth(const engine::DateTime& a, const engine::DateTime& b);
    static bool IsSameMonth(std::string_view stored, const engine::DateTime& time);
    // A day has begun since the stored day: false when the text is time's own day, else the parsed text
    // lies before 00:00 of time's day.
    static bool IsFutureDate(std::string_view stored, const engine::DateTime& time);
    // The day number since the purchase: 1 on the purchase day.
    static int ClubStep(const engine::DateTime& purchase, const engine::DateTime& now);
    static int GetRemainTimeNextDay(const engine::DateTime& time);
    static int GetRemainTimeNextWeek(const engine::DateTime& time);
    static int GetRemainTimeNextMonth(const engine::DateTime& time);
    // The next 00:00 (or Monday 00:00) read as device-local time, in Korean standard time, minus the value.
    static int GetRemainTimeNextDayKST(const engine::DateTime& time);
    static int GetRemainTimeNextWeekKST(const engine::DateTime& time);
    // 00:00:00 of the first day of the period holding time (Monthly: the 1st, Weekly: the Monday, any
    // other type: the same day), plus `seconds`.
    static engine::DateTime ToStandardTime(const engine::DateTime& time, TimeType type, int seconds);
    static engine::DayOfWeek ToDayOfWeek(std::string_view text);
    static engine::DayOfWeek ToNextDayOfWeek(std::string_view text);
    static engine::DayOfWeek ToPreDayOfWeek(engine::DayOfWeek day);
};
