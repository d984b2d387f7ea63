// Date-times: ticks of known dates, fields, calendar arithmetic, spans, zones and the text forms.
#include "engine/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

// Pins down a calendar type that counts ticks of 100 nanoseconds from the start of year 1. The
// first tests fix the mapping between fields and ticks; later ones build expected values with the
// same constructor and so depend on it. Equality compares ticks and ignores the kind, which is why
// kinds are checked separately. The zone tests run in a fixture that swaps the process-wide TZ
// variable and puts it back.
TEST(DateTime, TicksOfKnownDates) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
    // 730178 days of 86400 s plus 45296 s for 12:34:56 make 63087424496 s, at 10000000 ticks each.
    EXPECT_EQ(DateTime(2000, 2, 29, 12, 34, 56).Ticks(), 630874244960000000);
    EXPECT_EQ(DateTime(2023, 12, 17, 23, 59, 59).Ticks(), 638384543990000000);
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks(), DateTime::MaxTicks - 9999);
    EXPECT_EQ(DateTime().Ticks(), DateTime::MinValue.Ticks());
}

TEST(DateTime, FieldsFromTicks) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
        DayOfWeek weekday;
        int dayOfYear;
    };
    // Day 60 is 29 February in 2000 (31 + 29) but 1 March in 1900 (31 + 28 + 1), since 1900 has no
    // leap day.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1970, 1, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 1},
        {2000, 2, 29, 12, 34, 56, 789, DayOfWeek::Tuesday, 60},
        {2023, 12, 17, 23, 59, 59, 0, DayOfWeek::Sunday, 351},
        {2024, 12, 31, 1, 2, 3, 4, DayOfWeek::Tuesday, 366},
        {1900, 3, 1, 0, 0, 0, 0, DayOfWeek::Thursday, 60},
        {9999, 12, 31, 23, 59, 59, 999, DayOfWeek::Friday, 365},
    };
    for (const auto& c : cases) {
        DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        SCOPED_TRACE(t.ToDateTimeText());
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.Millisecond(), c.ms);
        EXPECT_EQ(t.DayOfWeek(), c.weekday);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(t.Date(), DateTime(c.y, c.mo, c.d));
    }
}

// TryCreate reports a bad field through an empty result, while the constructor yields MinValue, as
// for 31 April.
TEST(DateTime, InvalidFieldsAreRefused) {
    EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29));
    EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29));
    EXPECT_FALSE(DateTime::TryCreate(2023, 13, 1));
    EXPECT_FALSE(DateTime::TryCreate(0, 1, 1));
    EXPECT_FALSE(DateTime::TryCreate(2023, 1, 1, 24, 0, 0));
    EXPECT_EQ(DateTime(2023, 4, 31, DateTimeKind::Utc), DateTime::MinValue);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 0), 0);
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    EXPECT_FALSE(DateTime::IsLeapYear(2100));
}

// The month moves first, across years if needed, then the day is cut to the length of the month
// reached: 31 May 2023 plus 25 months lands in June 2025, so the day becomes 30.
TEST(DateTime, AddMonthsClampsTheDayAndKeepsTheTime) {
    struct Case {
        DateTime from;
        int months;
        DateTime expected;
    };
    const Case cases[] = {
        {DateTime(2023, 1, 31, 10, 20, 30), 1, DateTime(2023, 2, 28, 10, 20, 30)},
        {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
        {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
        {DateTime(2023, 12, 15), 1, DateTime(2024, 1, 15)},
        {DateTime(2024, 1, 15), -13, DateTime(2022, 12, 15)},
        {DateTime(2024, 1, 15), -12, DateTime(2023, 1, 15)},
        {DateTime(2023, 5, 31), 25, DateTime(2025, 6, 30)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.from.AddMonths(c.months).ToDateTimeText(), c.expected.ToDateTimeText())
            << c.from.ToDateTimeText() << " + " << c.months;
    }
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 2, 29, DateTimeKind::Utc).AddMonths(1).Kind(), DateTimeKind::Utc);
}

// Amounts given as a double are rounded to whole milliseconds, halves away from zero: 0.0004 s
// adds nothing, 0.0005 s adds one millisecond and -0.0005 s takes one off. AddTicks is exact, so
// its 5 ticks survive.
TEST(DateTime, FractionalAdditionsRoundToTheMillisecond) {
    DateTime late = DateTime(2023, 12, 17, 23, 59, 59).AddMilliseconds(500);
    DateTime next = late.AddSeconds(1.2);
    EXPECT_EQ(next.Day(), 18);
    EXPECT_EQ(next.TimeOfDay(), TimeSpan(0, 0, 0, 0, 700));
    DateTime base(2023, 1, 1);
    EXPECT_EQ(base.AddSeconds(0.0004), base);
    EXPECT_EQ(base.AddSeconds(0.0005).Ticks() - base.Ticks(), TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(base.AddSeconds(-0.0005).Ticks() - base.Ticks(), -TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(base.AddDays(1.5), DateTime(2023, 1, 2, 12, 0, 0));
    EXPECT_EQ(base.AddHours(-1), DateTime(2022, 12, 31, 23, 0, 0));
    EXPECT_EQ(base.AddMinutes(90).AddTicks(5).Ticks() - base.Ticks(), 90 * TimeSpan::TicksPerMinute + 5);
}

// Results outside the calendar stop at its ends instead of wrapping. One month past 1 December
// 9999 gives the very last tick, not midnight of the last day.
TEST(DateTime, AdditionsBeyondTheCalendarClamp) {
    EXPECT_EQ(DateTime::MaxValue.AddDays(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime::MinValue.AddTicks(-1), DateTime::MinValue);
    EXPECT_EQ(DateTime(9999, 12, 1).AddMonths(1), DateTime::MaxValue);
    EXPECT_EQ(DateTime(1, 1, 1).AddYears(-1), DateTime::MinValue);
    // Converting a double this large to an integer is undefined in C++, so the limit has to apply
    // before the conversion.
    EXPECT_EQ(DateTime(2023, 1, 1).AddSeconds(1e300), DateTime::MaxValue);
}

// Components carry the sign of the span: -90.5 minutes is -5430 s, split into -1 h, -30 min and
// -30 s. The Total values express the whole span in one unit, so 2 days 3 hours is 51 hours.
TEST(DateTime, DifferencesAreSpansWithSignedComponents) {
    TimeSpan span = DateTime(2023, 12, 19, 3, 0, 0) - DateTime(2023, 12, 17);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 51.0);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 2.125);
    TimeSpan back = TimeSpan::FromMinutes(-90.5);
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -30);
    EXPECT_EQ(back.Seconds(), -30);
    EXPECT_DOUBLE_EQ(back.TotalSeconds(), -5430.0);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), TimeSpan::TicksPerSecond);
    EXPECT_LT(DateTime(2023, 1, 1), DateTime(2023, 1, 2));
    EXPECT_EQ(DateTime(2023, 1, 1, DateTimeKind::Utc), DateTime(2023, 1, 1, DateTimeKind::Local));
    EXPECT_EQ(DateTime(2023, 1, 1) + TimeSpan(1, 0, 0, 0), DateTime(2023, 1, 2));
}

// The plain forms stop at seconds, so the 120 ms are lost and the value read back is compared
// without them.
TEST(DateTime, TextFormsRoundTrip) {
    DateTime t(2023, 7, 4, 9, 5, 3, 120);
    EXPECT_EQ(t.ToDateTimeText(), "2023-07-04 09:05:03");
    EXPECT_EQ(t.ToDateText(), "2023-07-04");
    EXPECT_EQ(t.ToTimeText(), "09:05:03");
    EXPECT_EQ(t.Format("dddd, MMM d yyyy h:mm tt 'at' fff"), "Tuesday, Jul 4 2023 9:05 AM at 120");
    EXPECT_EQ(DateTime(5, 1, 1).ToDateText(), "0005-01-01");

    auto parsed = DateTime::ParseDateTimeText("2023-07-04 09:05:03");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, DateTime(2023, 7, 4, 9, 5, 3));
    EXPECT_EQ(parsed->Kind(), DateTimeKind::Unspecified);
    auto date = DateTime::ParseDateText("2024-02-29");
    ASSERT_TRUE(date);
    EXPECT_EQ(*date, DateTime(2024, 2, 29));
    // The two-digit year 23 is read as 2023, and a single f means tenths, so 5 is 500 ms.
    EXPECT_EQ(DateTime::ParseExact("04/07/23 1.5", "dd/MM/yy H.f"), DateTime(2023, 7, 4, 1, 0, 0, 500));
}

TEST(DateTime, StrictParsesRejectBadTexts) {
    // The form has fixed widths and is not trimmed. The sign has a row because number readers such
    // as strtol accept one; 30 February has the right shape but is no date.
    const char* bad[] = {
        "",
        "2023-7-04 09:05:03",
        "2023-07-04 9:05:03",
        "2023-02-30 00:00:00",
        "2023-12-17 24:00:00",
        "2023-12-17 10:00:60",
        "2023-12-17 10:00",
        "2023-12-17 10:00:00 ",
        " 2023-12-17 10:00:00",
        "2023-12-17T10:00:00",
        "abcd-ef-gh ij:kl:mn",
        "2023-12-17 10:00:00.5",
        "+023-12-17 10:00:00",
    };
    for (const char* text : bad)
        EXPECT_FALSE(DateTime::ParseDateTimeText(text)) << '"' << text << '"';
    EXPECT_FALSE(DateTime::ParseDateText("2023-12-17 10:00:00"));
    EXPECT_FALSE(DateTime::ParseDateText("2023-12"));
}

// Lenient reading trims spaces and takes one-digit fields, but an hour needs its minutes and
// 12/17/23 is refused for its short year. With slashes and the year last, the month comes first. A
// fraction is decimal: .25 is 250 ms.
TEST(DateTime, LenientParseReadsTheCommonForms) {
    struct Case {
        const char* text;
        std::optional<DateTime> expected;
    };
    const Case cases[] = {
        {"2023-12-17", DateTime(2023, 12, 17)},
        {" 2023-12-17 10:05:03 ", DateTime(2023, 12, 17, 10, 5, 3)},
        {"2023/1/7 8:05", DateTime(2023, 1, 7, 8, 5, 0)},
        {"12/17/2023 10:05:03", DateTime(2023, 12, 17, 10, 5, 3)},
        {"2023-12-17T10:05:03.25", DateTime(2023, 12, 17, 10, 5, 3, 250)},
        {"17.12.2023", std::nullopt},
        {"2023-12-17 10", std::nullopt},
        {"2023-12-32", std::nullopt},
        {"12/17/23", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTime::Parse(c.text), c.expected) << c.text;
}

// 6 November 1994 was a Sunday, so the same date under Mon is refused although its other fields
// are right.
TEST(DateTime, HttpDatesAreUtcAndCheckTheirWeekday) {
    auto t = DateTime::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT");
    ASSERT_TRUE(t);
    EXPECT_EQ(*t, DateTime(1994, 11, 6, 8, 49, 37));
    EXPECT_EQ(t->Kind(), DateTimeKind::Utc);
    EXPECT_FALSE(DateTime::ParseHttpDate("Mon, 06 Nov 1994 08:49:37 GMT"));
    EXPECT_FALSE(DateTime::ParseHttpDate("Sun, 06 Nov 1994 08:49:37 PST"));
    EXPECT_FALSE(DateTime::ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"));
}

// The device zone comes from TZ; a fixed POSIX zone needs no zone database.
class LocalZone : public ::testing::Test {
protected:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. POSIX
    // offsets count westwards, so KST-9 is nine hours ahead of UTC.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        setenv("TZ", "KST-9", 1);
        tzset();
    }
    // A variable that was unset is removed again, because an empty TZ is a different setting.
    // Without this, later tests in the process would inherit the zone.
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// 15:00 UTC plus nine hours is midnight of the next day. Texts that name a zone come back as
// device time: 15:00 at +01:00 is 14:00 UTC, hence 23:00 here.
TEST_F(LocalZone, ConvertsBetweenUtcAndDeviceTime) {
    DateTime utc(2023, 12, 17, 15, 0, 0, 250, DateTimeKind::Utc);
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2023, 12, 18, 0, 0, 0, 250));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime(), utc);
    EXPECT_EQ(DateTime(2023, 1, 1).ToLocalTime(), DateTime(2023, 1, 1, 9, 0, 0));  // Unspecified taken as UTC
    EXPECT_EQ(DateTime::Parse("2023-12-17T15:00:00Z"), DateTime(2023, 12, 18, 0, 0, 0));
    EXPECT_EQ(DateTime::Parse("2023-12-17 15:00:00+01:00"), DateTime(2023, 12, 17, 23, 0, 0));
}

TEST_F(LocalZone, NowIsTheSystemClockInTheDeviceZone) {
    DateTime utc = DateTime::UtcNow();
    DateTime local = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_GT(utc, DateTime(2020, 1, 1));
    // Subtraction ignores the kinds, so the difference is the zone offset; 0.01 h allows 36 s
    // between the two clock reads.
    double hours = (local - utc).TotalHours();
    EXPECT_NEAR(hours, 9.0, 0.01);
}
