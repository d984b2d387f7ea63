// The date operations of the game clock.
#include "base/DateExtensions.h"

#include <array>

namespace {

// Converts the game's dates to and from text and Unix seconds, and answers calendar questions
// about them. Weeks run from Monday to Sunday throughout. The overloads taking stored text read it
// through ToDateTime, which gives the current time for text it cannot read, so such text counts as
// today. Most remaining-time methods build a target at 00:00:00 and subtract the given time from
// it.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86400 * kTicksPerSecond;
constexpr int kSecondsPerDay = 86400;
constexpr double kKstHours = 9.0;

// The value minus its hours, minutes and seconds; its fraction of a second stays.
engine::DateTime WithoutTimeOfDay(const engine::DateTime& time) {
    const std::int64_t whole =
        static_cast<std::int64_t>(time.Hour()) * 3600 + time.Minute() * 60 + time.Second();
    return time.AddTicks(-whole * kTicksPerSecond);
}

int SecondsBetween(const engine::DateTime& later, const engine::DateTime& earlier) {
    // Division drops a part of a second toward zero.
    return static_cast<int>((later - earlier).Ticks() / kTicksPerSecond);
}

// The Sunday that ends the week of time (a Sunday stays), at 00:00.
engine::DateTime WeekEnd(const engine::DateTime& time) {
    const int weekday = static_cast<int>(time.DayOfWeek());
    const engine::DateTime day = time.Date();
    // Monday (1) moves on 6 days and Saturday (6) moves on 1, so dates of one week meet at the
    // same Sunday and can be compared for equality.
    return weekday == 0 ? day : day.AddDays(7 - weekday);
}

engine::DateTime NextMondayTarget(const engine::DateTime& time) {
    const int weekday = static_cast<int>(time.DayOfWeek());
    // Sunday moves 1 day, Saturday 2 and Monday 7: on a Monday the target is the following one,
    // not the same day.
    const int days = weekday == 0 ? 1 : 8 - weekday;
    return WithoutTimeOfDay(time.AddDays(days));
}

int KstRemain(const engine::DateTime& time, const engine::DateTime& localTarget) {
    // The target is read as device-local time and moved to the UTC+9 clock. On a device already at
    // UTC+9 the two shifts cancel out. The time itself is subtracted unconverted.
    const engine::DateTime kst =
        localTarget.SpecifyKind(engine::DateTimeKind::Local).ToUniversalTime().AddHours(kKstHours);
    return SecondsBetween(kst, time);
}

}  // namespace

std::int64_t DateExtensions::ToTick(const engine::DateTime& time) {
    // The result is in seconds, not ticks, and the value's kind is not looked at. LongToDateTime
    // turns it back, without the fraction of a second.
    return (time.Ticks() - engine::DateTime::UnixEpochTicks) / kTicksPerSecond;
}

engine::DateTime DateExtensions::LongToDateTime(std::int64_t seconds) {
    return engine::DateTime(engine::DateTime::UnixEpochTicks + seconds * kTicksPerSecond);
}

std::string DateExtensions::ToAll(const engine::DateTime& time) {
    return time.ToDateTimeText();
}

std::string DateExtensions::ToAllUTC(const engine::DateTime& time) {
    // The value is taken as local time whatever kind it carries.
    return ToAll(time.SpecifyKind(engine::DateTimeKind::Local).ToUniversalTime());
}

std::string DateExtensions::ToDate(const engine::DateTime& time) {
    return time.ToDateText();
}

std::string DateExtensions::ToTime(const engine::DateTime& time) {
    return time.ToTimeText();
}

engine::DateTime DateExtensions::ToDateTime(std::string_view text) {
    if (auto parsed = engine::DateTime::Parse(text))
        return *parsed;
    if (auto exact = engine::DateTime::ParseDateTimeText(text))
        return *exact;
    return engine::DateTime::Now();
}

bool DateExtensions::IsSameWeek(const engine::DateTime& a, const engine::DateTime& b) {
    return WeekEnd(a) == WeekEnd(b);
}

bool DateExtensions::IsSameWeek(std::string_view stored, const engine::DateTime& time) {
    return IsSameWeek(ToDateTime(stored), time);
}

bool DateExtensions::IsSameMonth(const engine::DateTime& a, const engine::DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month();
}

bool DateExtensions::IsSameMonth(std::string_view stored, const engine::DateTime& time) {
    return IsSameMonth(ToDateTime(stored), time);
}

bool DateExtensions::IsFutureDate(std::string_view stored, const engine::DateTime& time) {
    // Equal text is settled without parsing. Otherwise the answer is true for a stored date before
    // the start of time's day: 3 May against 4 May 10:00 gives true, 5 May gives false.
    if (stored == ToDate(time))
        return false;
    return ToDateTime(stored) < time.Date();
}

int DateExtensions::ClubStep(const engine::DateTime& purchase, const engine::DateTime& now) {
    // Clock times are removed first, so calendar days count rather than full 24 hours. Bought on
    // the 1st at 23:50:00 and asked on the 2nd at 00:10:00, the difference is 1 day and the step
    // 2.
    const std::int64_t ticks = (WithoutTimeOfDay(now) - WithoutTimeOfDay(purchase)).Ticks();
    return static_cast<int>(ticks / kTicksPerDay) + 1;
}

int DateExtensions::GetRemainTimeNextDay(const engine::DateTime& time) {
    // The range is 86400 at 00:00:00 down to 1 at 23:59:59, never 0.
    return kSecondsPerDay - (time.Hour() * 3600 + time.Minute() * 60 + time.Second());
}

int DateExtensions::GetRemainTimeNextWeek(const engine::DateTime& time) {
    return SecondsBetween(NextMondayTarget(time), time);
}

int DateExtensions::GetRemainTimeNextMonth(const engine::DateTime& time) {
    engine::DateTime day = time;
    // Stepping by days needs no month lengths. From 30 January 10:00 two steps reach 1 February,
    // and the result is 38 hours, 136800 seconds. The limit of 32 covers the longest month.
    for (int i = 0; i < 32 && day.Month() == time.Month(); ++i)
        day = day.AddDays(1);
    return SecondsBetween(WithoutTimeOfDay(day), time);
}

int DateExtensions::GetRemainTimeNextDayKST(const engine::DateTime& time) {
    return KstRemain(time, WithoutTimeOfDay(time.AddDays(1)));
}

int DateExtensions::GetRemainTimeNextWeekKST(const engine::DateTime& time) {
    return KstRemain(time, NextMondayTarget(time));
}

engine::DateTime DateExtensions::ToStandardTime(const engine::DateTime& time, TimeType type, int seconds) {
    engine::DateTime start = time.Date();
    if (type == TimeType::Monthly) {
        start = engine::DateTime(time.Year(), time.Month(), 1, time.Kind());
    } else if (type == TimeType::Weekly) {
        const int weekday = static_cast<int>(time.DayOfWeek());
        // Goes back to Monday: 6 days from Sunday, none from Monday, 5 from Saturday.
        start = start.AddDays(weekday == 0 ? -6 : 1 - weekday);
    }
    return start.AddSeconds(seconds);
}

engine::DayOfWeek DateExtensions::ToDayOfWeek(std::string_view text) {
    static const std::array<const char*, 7> names = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Accepts the exact English name or a digit from "0" to "6"; other text falls through to
        // Sunday.
        if (text == names[i] || text == std::to_string(i))
            return static_cast<engine::DayOfWeek>(i);
    }
    return engine::DayOfWeek::Sunday;
}

engine::DayOfWeek DateExtensions::ToNextDayOfWeek(std::string_view text) {
    const int day = static_cast<int>(ToDayOfWeek(text));
    // Saturday wraps to Sunday. Unrecognised text was read as Sunday and so gives Monday.
    return static_cast<engine::DayOfWeek>(day >= 6 ? 0 : day + 1);
}

engine::DayOfWeek DateExtensions::ToPreDayOfWeek(engine::DayOfWeek day) {
    const int before = static_cast<int>(day) - 1;
    return static_cast<engine::DayOfWeek>(before <= 0 ? 6 : before);
}
