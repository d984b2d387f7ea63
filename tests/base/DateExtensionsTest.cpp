// The date operations every timed rule uses: ticks, stored texts, weeks, months, the time left until the
// next period, club steps, day changes and period starts.
#include "base/DateExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using engine::DateTime;

// The clock reading alone counts: 9:00 marked Local and 9:00 marked Utc give the same tick.
// Fractions are cut off, so 1999 ms is tick 1. In the other direction, 86400 seconds is exactly
// one day.
TEST(DateExtensionsTest, TicksAreTheWallClockSecondsSince1970) {
    EXPECT_EQ(DateExtensions::ToTick(DateTime(1970, 1, 1, 0, 0, 1)), 1);
    EXPECT_EQ(DateExtensions::ToTick(DateTime(2026, 1, 1, 9, 0, 0, engine::DateTimeKind::Local)),
              DateExtensions::ToTick(DateTime(2026, 1, 1, 9, 0, 0, engine::DateTimeKind::Utc)));
    EXPECT_EQ(DateExtensions::ToTick(DateTime(1970, 1, 1).AddMilliseconds(1999)), 1);
    EXPECT_EQ(DateExtensions::LongToDateTime(86400), DateTime(1970, 1, 2));
}

TEST(DateExtensionsTest, StoredTextsAndTheirReader) {
    const DateTime time(2026, 12, 17, 8, 5, 3);
    EXPECT_EQ(DateExtensions::ToAll(time), "2026-12-17 08:05:03");
    EXPECT_EQ(DateExtensions::ToDate(time), "2026-12-17");
    EXPECT_EQ(DateExtensions::ToTime(time), "08:05:03");
    EXPECT_EQ(DateExtensions::ToDateTime("2026-12-17 08:05:03"), time);
    // An empty text reads as the device's current time.
    const DateTime empty = DateExtensions::ToDateTime("");
    // The clock moves on between the two readings, so they are compared within a tolerance, and
    // the absolute value accepts a difference in either direction.
    EXPECT_LT(std::llabs((DateTime::Now() - empty).Ticks()), 20'000'000LL);
}

TEST(DateExtensionsTest, WeeksRunMondayToSunday) {
    const DateTime sunday(2026, 12, 20, 12, 0, 0);
    // December 14 is the Monday that opens the week of Sunday the 20th, and midnight already
    // belongs to it. Midnight on the 21st opens the next week.
    EXPECT_TRUE(DateExtensions::IsSameWeek(sunday, DateTime(2026, 12, 14, 0, 0, 0)));
    EXPECT_FALSE(DateExtensions::IsSameWeek(sunday, DateTime(2026, 12, 21, 0, 0, 0)));
    EXPECT_TRUE(DateExtensions::IsSameWeek("2026-12-14 00:00:00", sunday));
    EXPECT_TRUE(DateExtensions::IsSameMonth("2026-12-01", sunday));
    // The year is compared too, so December of another year is a different month.
    EXPECT_FALSE(DateExtensions::IsSameMonth("2025-12-01", sunday));
}

TEST(DateExtensionsTest, TimeLeftUntilTheNextDayWeekAndMonth) {
    struct Case {
        DateTime time;
        int day, week, month;
    };
    // From Sunday noon, 43200 seconds remain of both day and week, plus the 11 days from the 21st
    // to the 31st for the month. Exactly at a boundary the full period is left, 86400 or 604800,
    // and not 0. In the last row 0.6 seconds remain, which counts as 1.
    const Case cases[] = {
        {DateTime(2026, 12, 20, 12, 0, 0), 43200, 43200, 11 * 86400 + 43200},  // a Sunday
        {DateTime(2026, 12, 21, 0, 0, 0), 86400, 604800, 11 * 86400},          // a Monday
        {DateTime(2026, 1, 31, 12, 0, 0), 43200, 43200 + 86400, 43200},        // a Saturday
        {DateTime(2026, 12, 23, 23, 59, 59).AddMilliseconds(400), 1, 4 * 86400 + 1, 8 * 86400 + 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateExtensions::GetRemainTimeNextDay(c.time), c.day) << DateExtensions::ToAll(c.time);
        EXPECT_EQ(DateExtensions::GetRemainTimeNextWeek(c.time), c.week) << DateExtensions::ToAll(c.time);
        EXPECT_EQ(DateExtensions::GetRemainTimeNextMonth(c.time), c.month) << DateExtensions::ToAll(c.time);
    }
}

// Calendar dates are counted, not spans of 24 hours: bought at 23:30, the step is already 2 just
// after midnight. From the 17th to the 27th is 10 dates on, so step 11.
TEST(DateExtensionsTest, ClubStepCountsDaysSinceThePurchaseFromOne) {
    const DateTime purchase = DateExtensions::ToDateTime("2026-12-17 23:30:00");
    EXPECT_EQ(DateExtensions::ClubStep(purchase, DateTime(2026, 12, 17, 23, 59, 0)), 1);
    EXPECT_EQ(DateExtensions::ClubStep(purchase, DateTime(2026, 12, 18, 0, 0, 1)), 2);
    EXPECT_EQ(DateExtensions::ClubStep(purchase, DateTime(2026, 12, 27, 8, 0, 0)), 11);
}

// The result is true when the given date lies before the day of the second argument. A time later
// on the same day is not enough.
TEST(DateExtensionsTest, AFutureDateMeansADayHasBegunSince) {
    EXPECT_TRUE(DateExtensions::IsFutureDate("2026-12-17", DateTime(2026, 12, 18, 0, 0, 1)));
    EXPECT_FALSE(DateExtensions::IsFutureDate("2026-12-18", DateTime(2026, 12, 18, 10, 0, 0)));
}

TEST(DateExtensionsTest, PeriodStartsAndWeekdays) {
    const DateTime sunday(2026, 12, 20, 12, 0, 0);
    // The period start is moved by the last argument in seconds: Monday 00:00 plus 60 gives 00:01.
    // The monthly case has no offset and lands on the first.
    EXPECT_EQ(DateExtensions::ToStandardTime(sunday, TimeType::Weekly, 60), DateTime(2026, 12, 14, 0, 1, 0));
    EXPECT_EQ(DateExtensions::ToStandardTime(sunday, TimeType::Monthly, 0), DateTime(2026, 12, 1));
    // The week wraps around in both directions, from Saturday on to Sunday and from Sunday back to
    // Saturday.
    EXPECT_EQ(DateExtensions::ToNextDayOfWeek("Saturday"), engine::DayOfWeek::Sunday);
    EXPECT_EQ(DateExtensions::ToPreDayOfWeek(engine::DayOfWeek::Sunday), engine::DayOfWeek::Saturday);
}

}  // namespace
