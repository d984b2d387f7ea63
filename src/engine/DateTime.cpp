// Calendar arithmetic on ticks, the system clock, zone conversion through the C library, and the
// invariant-culture text forms.
#include "engine/DateTime.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace engine {
namespace {

// Stores a moment as a count of ticks and derives the calendar fields on demand: SplitDays turns
// whole days into a date, and DateToTicks does the reverse. Field-based construction and the text
// parsers go through TryCreate, so one set of range checks decides what is a real date. Arithmetic
// in fractional units is reduced to whole milliseconds and ends in AddTicks, which clamps at the
// calendar's ends, while month steps work on the split date. Zone conversion shifts the ticks and
// changes the kind tag. Format and ParseExact both walk a pattern run by run, and the fixed text
// forms are thin wrappers around them.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
// Entry m holds the days before month m + 1, so a month's length is table[m] - table[m - 1]. The
// thirteenth entry, the year's total, makes that work for December too.
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// 400 years of 365 days plus 97 leap days. The 100-year and 4-year cycles below are likewise 24
// and 1 leap days above a multiple of 365.
constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
constexpr int64_t kDaysPerYear = 365;
// Milliseconds from 0001-01-01 to 10000-01-01: no addition of this size or more can land in range.
constexpr int64_t kMaxMillis = 3'652'059LL * 86'400'000LL;

// The first three letters double as the abbreviated names, for MMM in Format and for matching in
// ParseHttpDate, so a changed spelling affects both. The same holds for kDayNames and ddd.
constexpr std::array<const char*, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                     "May",       "June",     "July",     "August",
                                                     "September", "October",  "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

// Does not check the year; callers index the result with a month they have already validated or
// computed as 1 to 12.
const std::array<int, 13>& DaysToMonth(int year) {
    return DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
}

// The result of one SplitDays call, with month, day and dayOfYear all counted from 1. Code that
// needs several fields splits once instead of calling Year(), Month() and Day(), which each repeat
// the split.
struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear;
};

// Splits whole days since 0001-01-01 into year, month and day by the 400-, 100-, 4- and 1-year cycles.
DateParts SplitDays(int64_t days) {
    int64_t n = days;
    int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    // The fourth century of a cycle is one day longer, so the cycle's last day would divide to 4.
    // For 0400-12-31, n is 146096 and 146096 / 36524 = 4; the cap keeps it in century 3 and leaves
    // the extra day in n.
    int64_t y100 = std::min<int64_t>(n / kDaysPer100Years, 3);
    n -= y100 * kDaysPer100Years;
    int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    // The same cap for the leap day that ends a 4-year cycle: n = 1460 divides to 4 but belongs to
    // the fourth year, as its day 365 counted from zero.
    int64_t y1 = std::min<int64_t>(n / kDaysPerYear, 3);
    n -= y1 * kDaysPerYear;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    const auto& table = DaysToMonth(year);
    // No month exceeds 31 days, so n / 32 gives a first guess that is never too late, and the loop
    // only has to move forward. In a common year n = 59 guesses February, then 59 >= table[2]
    // moves it to March, day 1.
    int month = static_cast<int>(n >> 5) + 1;
    while (n >= table[month])
        ++month;
    return {year, month, static_cast<int>(n - table[month - 1] + 1), static_cast<int>(n + 1)};
}

// Expects fields that have already been validated, since the month indexes the table unchecked.
int64_t DateToTicks(int year, int month, int day) {
    int64_t y = year - 1;
    // Counts 365 days for each completed year plus their leap days, then the days before this one
    // in the current year. For 1970-01-01, y is 1969 and the sum is 718685 + 492 - 19 + 4 = 719162
    // days, which matches UnixEpochTicks.
    int64_t days = y * 365 + y / 4 - y / 100 + y / 400 + DaysToMonth(year)[month - 1] + day - 1;
    return days * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second) {
    return (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond;
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // DaysInMonth gives the upper limit for the day, so February 29 passes only in a leap year.
    // Second 60 is refused, so a leap second cannot be represented.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= DateTime::DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

// C++ division truncates toward zero; this rounds toward negative infinity, for a nonzero b. One
// tick before the Unix epoch must fall in second -1, not 0: -1 / 10000000 truncates to 0 and is
// corrected to -1.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Offset of the device's zone from UTC, in seconds, at the given instant.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    // When the C library cannot convert the instant, the offset is zero and local time equals UTC.
    if (!localtime_r(&t, &local))
        return 0;
    // Includes daylight saving time when it is in force at that instant, so the offset can differ
    // between two dates in the same zone.
    return local.tm_gmtoff;
}

// The width is a minimum: longer numbers are written whole, and a minus sign is not counted in it.
// Pad of 7 to width 2 gives 07, and 2024 to width 3 stays 2024.
void Pad(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0)
        out += '-';
    if (static_cast<int>(digits.size()) < width)
        out.append(width - digits.size(), '0');
    out += digits;
}

// Reads exactly `count` digits (or, when minCount < count, between minCount and count) at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, int minCount, int count, int64_t& value) {
    // The output is reset on entry, so a default held in the variable is lost even when no digit
    // follows. On failure pos may already have moved past some digits; callers give up then rather
    // than retry.
    value = 0;
    int read = 0;
    // Stops at count even if more digits follow, which lets adjoining fields such as yyyyMMdd be
    // read one after another.
    while (read < count && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++read;
    }
    return read >= minCount;
}

// Scales a fraction to seven digits, the tick resolution. The count matters because leading zeros
// are lost in the number: "5" gives 5000000, while "05" arrives as 5 with count 2 and gives
// 500000.
int64_t FractionTicks(int64_t digits, int count) {
    for (int i = count; i < 7; ++i)
        digits *= 10;
    return digits;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Returns a view into the caller's text, which must outlive it. Text of blanks alone becomes
// empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

// ---- construction ----

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        Log::Warning("Date-time ticks {} out of range; clamped", ticks);
        ticks_ = std::clamp<int64_t>(ticks, 0, MaxTicks);
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    // On failure ticks_ keeps its default of 0, the first day of the calendar, but the requested
    // kind remains.
    if (auto made = TryCreate(year, month, day, hour, minute, second, millisecond, kind)) {
        ticks_ = made->ticks_;
    } else {
        Log::Error("Invalid date-time {}-{}-{} {}:{}:{}.{}", year, month, day, hour, minute, second,
                   millisecond);
    }
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
    if (!ValidFields(year, month, day, hour, minute, second, millisecond))
        return std::nullopt;
    int64_t ticks = DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
                    static_cast<int64_t>(millisecond) * TimeSpan::TicksPerMillisecond;
    // The three-argument constructor skips the range check and its log line. That fits here
    // because valid fields cannot produce ticks outside 0 to MaxTicks.
    return DateTime(ticks, kind, true);
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    // The guard comes before the table lookup, which would otherwise read outside the array. The 0
    // result also makes any day fail a comparison against it.
    if (month < 1 || month > 12 || year < 1 || year > 9999)
        return 0;
    const auto& table = DaysToMonth(year);
    return table[month] - table[month - 1];
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    int64_t ns = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // A tick is 100 ns, so the clock's nanoseconds since 1970 are divided by 100 and moved to the
    // year 1 origin.
    return DateTime(UnixEpochTicks + ns / 100, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    // Midnight at the start of the device's local day, tagged Local; it can be a different date
    // from the UTC one.
    return Now().Date();
}

// ---- fields ----

int DateTime::Year() const {
    return SplitDays(ticks_ / TimeSpan::TicksPerDay).year;
}
int DateTime::Month() const {
    return SplitDays(ticks_ / TimeSpan::TicksPerDay).month;
}
int DateTime::Day() const {
    return SplitDays(ticks_ / TimeSpan::TicksPerDay).day;
}
int DateTime::DayOfYear() const {
    return SplitDays(ticks_ / TimeSpan::TicksPerDay).dayOfYear;
}
int DateTime::Hour() const {
    // Tick 0 is a midnight, so whole hours modulo 24 give the hour without splitting the date. The
    // other clock fields work the same way.
    return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24);
}
int DateTime::Minute() const {
    return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60);
}
int DateTime::Second() const {
    return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000);
}

// 0001-01-01 was a Monday.
engine::DayOfWeek DateTime::DayOfWeek() const {
    // Day 0 gives (0 + 1) % 7 = 1, Monday in an enum that starts with Sunday at 0.
    return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, true);
}

TimeSpan DateTime::TimeOfDay() const {
    return TimeSpan(ticks_ % TimeSpan::TicksPerDay);
}

// ---- arithmetic ----

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compares against the room left on each side instead of adding first, so a huge argument
    // cannot overflow the sum.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) {
        Log::Warning("Date-time addition of {} ticks leaves the calendar; clamped", ticks);
        return DateTime(ticks > 0 ? MaxTicks : 0, kind_, true);
    }
    return DateTime(ticks_ + ticks, kind_, true);
}

namespace {

// The runtime's rule for fractional units: round to whole milliseconds, half away from zero.
int64_t RoundedMillis(double value, double millisPerUnit, bool& inRange) {
    inRange = !std::isnan(value);
    if (!inRange)
        return 0;
    // The half is added with the value's own sign and the later cast truncates, so 2.5 ms becomes
    // 3 and -2.5 ms becomes -3.
    double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // Must come before the cast, because converting a double beyond the int64_t range is
    // undefined. Infinities are caught here as well.
    if (millis <= -static_cast<double>(kMaxMillis) || millis >= static_cast<double>(kMaxMillis)) {
        inRange = false;
        // This magnitude in ticks is MaxTicks + 1, which still fits in 64 bits and exceeds the
        // room left from any starting point, so AddTicks is certain to clamp and log.
        return millis < 0 ? -kMaxMillis : kMaxMillis;
    }
    return static_cast<int64_t>(millis);
}

DateTime AddUnits(const DateTime& t, double value, double millisPerUnit) {
    bool inRange = true;
    int64_t millis = RoundedMillis(value, millisPerUnit, inRange);
    // Only a value that is not a number leaves t unchanged. Other out-of-range values carry on
    // with the substituted limit and are clamped by AddTicks.
    if (!inRange && std::isnan(value)) {
        Log::Warning("Date-time addition of a value that is not a number ignored");
        return t;
    }
    return t.AddTicks(millis * TimeSpan::TicksPerMillisecond);
}

}  // namespace

DateTime DateTime::AddMilliseconds(double value) const {
    return AddUnits(*this, value, 1.0);
}
DateTime DateTime::AddSeconds(double value) const {
    return AddUnits(*this, value, 1000.0);
}
DateTime DateTime::AddMinutes(double value) const {
    return AddUnits(*this, value, 60'000.0);
}
DateTime DateTime::AddHours(double value) const {
    return AddUnits(*this, value, 3'600'000.0);
}
DateTime DateTime::AddDays(double value) const {
    return AddUnits(*this, value, 86'400'000.0);
}

DateTime DateTime::AddMonths(int months) const {
    DateParts parts = SplitDays(ticks_ / TimeSpan::TicksPerDay);
    // The month counted from 0 for January of the current year, in 64 bits so that adding any int
    // cannot overflow.
    int64_t index = static_cast<int64_t>(parts.month) - 1 + months;
    int64_t year = parts.year;
    int month;
    if (index >= 0) {
        month = static_cast<int>(index % 12) + 1;
        year += index / 12;
    } else {
        // Negative indexes need their own formulas because division truncates toward zero. From
        // January 2024, -1 month gives index -1, December and (-12) / 12 = -1 year; -13 months
        // gives index -13, December and -24 / 12 = -2 years, so December 2022.
        month = 12 + static_cast<int>((index + 1) % 12);
        year += (index - 11) / 12;
    }
    if (year < 1 || year > 9999) {
        Log::Warning("Date-time addition of {} months leaves the calendar; clamped", months);
        return DateTime(year < 1 ? 0 : MaxTicks, kind_, true);
    }
    int y = static_cast<int>(year);
    // From 2024-01-31 one month on, min(31, 29) gives February 29. The lost days do not return:
    // another month on from there is March 29.
    int day = std::min(parts.day, DaysInMonth(y, month));
    return DateTime(DateToTicks(y, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_, true);
}

DateTime DateTime::AddYears(int years) const {
    // The limit keeps the multiplication by 12 within int and changes no result, since 10000 years
    // leads out of the calendar from any year. February 29 moved to a common year becomes February
    // 28, through AddMonths.
    return AddMonths(static_cast<int>(std::clamp(years, -10000, 10000)) * 12);
}

// ---- zones ----

DateTime DateTime::ToLocalTime() const {
    // Unspecified passes this test and is treated as UTC below.
    if (kind_ == DateTimeKind::Local)
        return *this;
    // Floor division keeps instants before 1970 in the right second when they carry a fraction.
    int64_t seconds = FloorDiv(ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
    int64_t local = ticks_ + LocalOffsetSeconds(seconds) * TimeSpan::TicksPerSecond;
    // Near either end of the calendar the zone offset can step past it, so the result is held in
    // range, here without a log line.
    return DateTime(std::clamp<int64_t>(local, 0, MaxTicks), DateTimeKind::Local, true);
}

DateTime DateTime::ToUniversalTime() const {
    // Unspecified passes this test and is read as local time below.
    if (kind_ == DateTimeKind::Utc)
        return *this;
    DateParts parts = SplitDays(ticks_ / TimeSpan::TicksPerDay);
    std::tm fields{};
    fields.tm_year = parts.year - 1900;
    fields.tm_mon = parts.month - 1;
    fields.tm_mday = parts.day;
    fields.tm_hour = Hour();
    fields.tm_min = Minute();
    fields.tm_sec = Second();
    // A negative value asks the C library to work out whether daylight saving time applies to this
    // wall-clock time; 0 would declare standard time even in summer.
    fields.tm_isdst = -1;
    std::time_t t = std::mktime(&fields);
    // The C library works in whole seconds, so the ticks below one second are added back here.
    int64_t utc = UnixEpochTicks + static_cast<int64_t>(t) * TimeSpan::TicksPerSecond +
                  ticks_ % TimeSpan::TicksPerSecond;
    return DateTime(std::clamp<int64_t>(utc, 0, MaxTicks), DateTimeKind::Utc, true);
}

// ---- text ----

std::string DateTime::Format(std::string_view pattern) const {
    DateParts parts = SplitDays(ticks_ / TimeSpan::TicksPerDay);
    int hour = Hour();
    std::string out;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        size_t run = 1;
        // A run of the same letter is one field and its length selects the form, so "MMdd" is two
        // fields and "MMMM" is one.
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        int n = static_cast<int>(run);
        switch (c) {
            case 'y':
                // One or two letters give the year within its century, so 2005 is "5" for y and
                // "05" for yy. Longer runs give the full year padded to the run's length.
                if (n <= 2)
                    Pad(out, parts.year % 100, n);
                else
                    Pad(out, parts.year, n);
                break;
            case 'M':
                if (n <= 2)
                    Pad(out, parts.month, n);
                else if (n == 3)
                    out.append(kMonthNames[parts.month - 1], 3);
                else
                    out += kMonthNames[parts.month - 1];
                break;
            case 'd':
                if (n <= 2)
                    Pad(out, parts.day, n);
                else if (n == 3)
                    out.append(kDayNames[static_cast<int>(DayOfWeek())], 3);
                else
                    out += kDayNames[static_cast<int>(DayOfWeek())];
                break;
            case 'H':
                Pad(out, hour, std::min(n, 2));
                break;
            case 'h':
                // On the 12-hour clock both midnight and noon are 12: hours 0 and 12 leave
                // remainder 0, and hour 13 becomes 1.
                Pad(out, hour % 12 == 0 ? 12 : hour % 12, std::min(n, 2));
                break;
            case 'm':
                Pad(out, Minute(), std::min(n, 2));
                break;
            case 's':
                Pad(out, Second(), std::min(n, 2));
                break;
            case 'f': {
                int digits = std::min(n, 7);
                int64_t fraction = ticks_ % TimeSpan::TicksPerSecond;
                // Drops digits from the right, so the fraction is truncated and never carries into
                // the seconds: 0.9999999 s with fff gives 999. Runs longer than seven still print
                // seven digits.
                for (int k = digits; k < 7; ++k)
                    fraction /= 10;
                Pad(out, fraction, digits);
                break;
            }
            case 't':
                if (n == 1)
                    out += hour < 12 ? 'A' : 'P';
                else
                    out += hour < 12 ? "AM" : "PM";
                break;
            case '\'':
            case '"': {
                // Searches from the character after the opening quote, so two adjacent quotes
                // yield nothing. Without a closing quote the rest of the pattern is literal text.
                size_t end = pattern.find(c, i + 1);
                if (end == std::string_view::npos)
                    end = pattern.size();
                out.append(pattern.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < pattern.size())
                    out += pattern[i + 1];
                // Moves by two whatever the run length, since a backslash covers just the next
                // character; two backslashes therefore print one.
                i += 2;
                continue;
            default:
                // All other characters are copied as they are, including separators such as ':'
                // and '/', whatever the device's locale.
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

std::string DateTime::ToDateTimeText() const {
    return Format("yyyy-MM-dd HH:mm:ss");
}
std::string DateTime::ToDateText() const {
    return Format("yyyy-MM-dd");
}
std::string DateTime::ToTimeText() const {
    return Format("HH:mm:ss");
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern,
                                             DateTimeKind kind) {
    // Fields that the pattern leaves out keep these values, so a time-only pattern gives a time on
    // 0001-01-01.
    int64_t year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, fraction = 0;
    size_t pos = 0;
    size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        int n = static_cast<int>(run);
        int64_t* field = nullptr;
        switch (c) {
            case 'y':
                field = &year;
                break;
            case 'M':
                field = &month;
                break;
            case 'd':
                field = &day;
                break;
            case 'H':
                field = &hour;
                break;
            case 'm':
                field = &minute;
                break;
            case 's':
                field = &second;
                break;
            case 'f':
                field = &fraction;
                break;
            default:
                break;
        }
        if (field) {
            // Runs of three or more are accepted only for y and f, so month and day names (MMM,
            // ddd) cannot be parsed here. The limit of seven matches the tick resolution.
            if (n > 7 || ((c != 'y' && c != 'f') && n > 2))
                return std::nullopt;
            // A single M, d, H, m or s takes one or two digits; the other forms take exactly the
            // run's length. "d" reads both "5" and "15", while "dd" refuses "5".
            int minCount = (n == 1 && c != 'f' && c != 'y') ? 1 : n;
            int maxCount = (n == 1 && c != 'f' && c != 'y') ? 2 : n;
            if (!ReadDigits(text, pos, minCount, maxCount, *field))
                return std::nullopt;
            // Two-digit years are placed in a window from 1930 to 2029: 29 becomes 2029 and 30
            // becomes 1930.
            if (c == 'y' && n == 2)
                year += year <= 29 ? 2000 : 1900;
            if (c == 'f')
                fraction = FractionTicks(fraction, n);
            i += run;
            continue;
        }
        if (c == '\'' || c == '"') {
            size_t end = pattern.find(c, i + 1);
            // Unlike Format, which accepts an open quote, parsing refuses the pattern.
            if (end == std::string_view::npos)
                return std::nullopt;
            std::string_view literal = pattern.substr(i + 1, end - i - 1);
            // pos never passes the end of the text, so substr cannot throw; text that is too short
            // gives a shorter view, which fails the comparison.
            if (text.substr(pos, literal.size()) != literal)
                return std::nullopt;
            pos += literal.size();
            i = end + 1;
            continue;
        }
        // Steps to the escaped character, so that a letter such as d is compared literally instead
        // of being read as a field.
        if (c == '\\' && i + 1 < pattern.size())
            ++i;
        if (pos >= text.size() || text[pos] != pattern[i])
            return std::nullopt;
        ++pos;
        ++i;
    }
    // The whole text must be used up; trailing characters, even blanks, are a mismatch.
    if (pos != text.size() || year > 9999)
        return std::nullopt;
    auto made =
        TryCreate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                  static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second), 0, kind);
    if (!made)
        return std::nullopt;
    // TryCreate resolves only milliseconds, so the fraction is added in ticks afterwards. It is
    // below one second, so even the last second of 9999 stays within MaxTicks.
    return DateTime(made->ticks_ + fraction, kind, true);
}

std::optional<DateTime> DateTime::ParseDateTimeText(std::string_view text) {
    return ParseExact(text, "yyyy-MM-dd HH:mm:ss");
}

std::optional<DateTime> DateTime::ParseDateText(std::string_view text) {
    return ParseExact(text, "yyyy-MM-dd");
}

std::optional<DateTime> DateTime::Parse(std::string_view input) {
    std::string_view text = Trim(input);
    size_t pos = 0;
    int64_t a = 0, b = 0, c = 0;
    size_t start = pos;
    // Up to four digits are read before it is known whether this is a year or a month; the digit
    // count decides below.
    if (!ReadDigits(text, pos, 1, 4, a) || pos >= text.size())
        return std::nullopt;
    size_t aDigits = pos - start;
    char separator = text[pos];
    if (separator != '-' && separator != '/')
        return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 1, 2, b) || pos >= text.size() || text[pos] != separator)
        return std::nullopt;
    ++pos;
    start = pos;
    if (!ReadDigits(text, pos, 1, 4, c))
        return std::nullopt;
    size_t cDigits = pos - start;
    int64_t year, month, day;
    // Four leading digits mean year first, with either separator. Otherwise only slashes with a
    // four-digit last number are accepted, month first: 3/4/2024 is March 4. Forms such as
    // 3-4-2024 or 3/4/24 are refused.
    if (aDigits == 4) {
        year = a, month = b, day = c;
        if (cDigits > 2)
            return std::nullopt;
    } else if (separator == '/' && cDigits == 4) {
        month = a, day = b, year = c;
    } else {
        return std::nullopt;
    }

    int64_t hour = 0, minute = 0, second = 0, fraction = 0;
    if (pos < text.size()) {
        if (text[pos] == 'T') {
            ++pos;
        } else if (IsBlank(text[pos])) {
            while (pos < text.size() && IsBlank(text[pos]))
                ++pos;
        } else {
            return std::nullopt;
        }
        // Once a 'T' or a blank has followed the date, a time with at least hours and minutes is
        // required.
        if (!ReadDigits(text, pos, 1, 2, hour) || pos >= text.size() || text[pos] != ':')
            return std::nullopt;
        ++pos;
        if (!ReadDigits(text, pos, 2, 2, minute))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadDigits(text, pos, 2, 2, second))
                return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                start = pos;
                if (!ReadDigits(text, pos, 1, 7, fraction))
                    return std::nullopt;
                fraction = FractionTicks(fraction, static_cast<int>(pos - start));
                // Digits after the seventh are skipped without rounding, so they cannot push the
                // value into the next second.
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
                    ++pos;  // beyond 100 ns
            }
        }
    }

    // Stays empty when the text names no zone, which differs from an offset of zero: without a
    // zone the value remains Unspecified, while 'Z' leads to a conversion. A zone may also
    // directly follow a date that has no time.
    std::optional<int64_t> offsetSeconds;
    if (pos < text.size() && text[pos] == 'Z') {
        offsetSeconds = 0;
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int64_t oh = 0, om = 0;
        if (!ReadDigits(text, pos, 2, 2, oh))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':')
            ++pos;
        if (!ReadDigits(text, pos, 2, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        offsetSeconds = sign * (oh * 3600 + om * 60);
    }
    if (pos != text.size())
        return std::nullopt;

    auto made = TryCreate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                          static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second));
    if (!made)
        return std::nullopt;
    int64_t ticks = made->ticks_ + fraction;
    if (!offsetSeconds)
        return DateTime(ticks, DateTimeKind::Unspecified, true);
    // The offset says how far the written time is ahead of UTC, so it is subtracted: 2024-01-01
    // 00:30+09:00 is 2023-12-31 15:30 UTC, which is then converted to the device's zone.
    int64_t utc = ticks - *offsetSeconds * TimeSpan::TicksPerSecond;
    // Unlike the Add methods, parsing refuses a result outside the calendar instead of clamping
    // it.
    if (utc < 0 || utc > MaxTicks)
        return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc, true).ToLocalTime();
}

std::optional<DateTime> DateTime::ParseHttpDate(std::string_view input) {
    std::string_view text = Trim(input);
    // "Sun, 06 Nov 1994 08:49:37 GMT"
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text.substr(25) != " GMT") {
        return std::nullopt;
    }
    int weekday = -1;
    for (int d = 0; d < 7; ++d) {
        // The comparison is case-sensitive, so "SUN" matches no day and the text is refused.
        if (text.substr(0, 3) == std::string_view(kDayNames[d], 3))
            weekday = d;
    }
    int month = 0;
    for (int m = 0; m < 12; ++m) {
        if (text.substr(8, 3) == std::string_view(kMonthNames[m], 3))
            month = m + 1;
    }
    if (weekday < 0 || month == 0)
        return std::nullopt;
    // The English month name is left out because ParseExact reads digits only; the example becomes
    // "06-1994 08:49:37".
    std::string numbers = std::string(text.substr(5, 2)) + "-" + std::string(text.substr(12, 4)) + " " +
                          std::string(text.substr(17, 8));
    auto parsed = ParseExact(numbers, "dd-yyyy HH:mm:ss", DateTimeKind::Utc);
    if (!parsed)
        return std::nullopt;
    // The parse above used January, the default month, whose 31 days admit any day number.
    // Building the date again with the real month is what rejects a date such as 31 November.
    auto made = TryCreate(parsed->Year(), month, parsed->Day(), parsed->Hour(), parsed->Minute(),
                          parsed->Second(), 0, DateTimeKind::Utc);
    if (!made || static_cast<int>(made->DayOfWeek()) != weekday)
        return std::nullopt;
    return made;
}

}  // namespace engine
