// The player tables' clock and date rules.
#include "data/player/PlayerClock.h"

namespace {

std::function<engine::DateTime()>& Source() {
    static std::function<engine::DateTime()> source;
    return source;
}

// The Sunday that ends the week of time (a Sunday stays), at 00:00.
engine::DateTime WeekEnd(const engine::DateTime& time) {
    const int weekday = static_cast<int>(time.DayOfWeek());
    const engine::DateTime day = time.Date();
    return weekday == 0 ? day : day.AddDays(7 - weekday);
}

}  // namespace

engine::DateTime PlayerClock::Now() {
    if (Source())
        return Source()();
    return engine::DateTime::Now();
}

void PlayerClock::SetSource(std::function<engine::DateTime()> source) {
    Source() = std::move(source);
}

std::string PlayerClock::ToAll(const engine::DateTime& time) {
    return time.ToDateTimeText();
}

std::string PlayerClock::ToDate(const engine::DateTime& time) {
    return time.ToDateText();
}

engine::DateTime PlayerClock::ToDateTime(std::string_view text) {
    if (auto parsed = engine::DateTime::Parse(text))
        return *parsed;
    if (auto exact = engine::DateTime::ParseDateTimeText(text))
        return *exact;
    return engine::DateTime::Now();
}

engine::DateTime PlayerClock::ToStandardTime(const engine::DateTime& time, TimeType type, int seconds) {
    engine::DateTime start = time.Date();
    if (type == TimeType::Monthly) {
        start = engine::DateTime(time.Year(), time.Month(), 1, time.Kind());
    } else if (type == TimeType::Weekly) {
        const int weekday = static_cast<int>(time.DayOfWeek());
        start = start.AddDays(weekday == 0 ? -6 : 1 - weekday);
    }
    return start.AddSeconds(seconds);
}

bool PlayerClock::IsFutureDate(std::string_view stored, const engine::DateTime& time) {
    if (stored == ToDate(time))
        return false;
    return ToDateTime(stored) < time.Date();
}

bool PlayerClock::IsSameWeek(const engine::DateTime& a, const engine::DateTime& b) {
    return WeekEnd(a) == WeekEnd(b);
}

bool PlayerClock::IsSameWeek(std::string_view stored, const engine::DateTime& time) {
    return IsSameWeek(ToDateTime(stored), time);
}
