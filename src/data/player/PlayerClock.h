// The game clock as the player tables read it, and the few date rules their resets and recharges use
// (stored date texts, period starts, day and week comparisons). The game installs the game clock as the
// source at start-up; tests pin the clock with SetSource.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/tables/EconomyEnums.h"
#include "engine/DateTime.h"

class PlayerClock {
public:
    // The installed clock (the game's: GameManager.dateTime), else the device's local time.
    static engine::DateTime Now();
    // Replaces the clock's source; an empty function restores the default.
    static void SetSource(std::function<engine::DateTime()> source);

    // "yyyy-MM-dd HH:mm:ss" and "yyyy-MM-dd".
    static std::string ToAll(const engine::DateTime& time);
    static std::string ToDate(const engine::DateTime& time);
    // The general invariant parse, then the exact "yyyy-MM-dd HH:mm:ss"; the device's local time when
    // neither reads the text.
    static engine::DateTime ToDateTime(std::string_view text);
    // 00:00:00 of the first day of the period holding time (Monthly: the 1st, Weekly: the Monday, any
    // other type: the same day), plus `seconds`.
    static engine::DateTime ToStandardTime(const engine::DateTime& time, TimeType type, int seconds);
    // A day has begun since the stored day: false when the text is time's own day, else the parsed text
    // lies before 00:00 of time's day.
    static bool IsFutureDate(std::string_view stored, const engine::DateTime& time);
    // Both fall in one Monday-to-Sunday week.
    static bool IsSameWeek(const engine::DateTime& a, const engine::DateTime& b);
    static bool IsSameWeek(std::string_view stored, const engine::DateTime& time);
};
