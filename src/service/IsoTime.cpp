// ISO time texts, by the civil-calendar day count (proleptic Gregorian).
#include "service/IsoTime.h"

#include <chrono>
#include <cstdio>

namespace service {
namespace {

// Converts between milliseconds since 1970 and ISO time texts with integer arithmetic alone,
// without the system's time zone or locale. Format splits the instant into a day number and the
// milliseconds of that day and turns the day into a date through CivilFromDays; Parse checks the
// text strictly and goes back through DaysFromCivil. Both helpers count years from March, which
// puts the leap day last, and work in eras of 400 years or 146097 days. For example, 2024-05-01 is
// day 19844 in both directions.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days before dividing by 365. Day 19844 gives doe 8827, so (8827 - 6) / 365
    // is year 24 of era 5, which is 2024.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March-based year before, so the calendar year is one
    // higher.
    y += m <= 2;
}

bool Digits(std::string_view text, size_t pos, size_t count, int& value) {
    if (pos + count > text.size())
        return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[pos + i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string IsoTime::Format(std::int64_t unixMs) {
    // Rounds down for instants before 1970, so msOfDay is never negative: -1 falls on day -1 at
    // 86399999 ms, which prints as 1969-12-31T23:59:59.999Z.
    std::int64_t days = unixMs >= 0 ? unixMs / 86400000 : (unixMs - 86399999) / 86400000;
    std::int64_t msOfDay = unixMs - days * 86400000;
    std::int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<long long>(y), m, d,
                  static_cast<int>(msOfDay / 3600000), static_cast<int>(msOfDay / 60000 % 60),
                  static_cast<int>(msOfDay / 1000 % 60), static_cast<int>(msOfDay % 1000));
    return text;
}

std::optional<std::int64_t> IsoTime::Parse(std::string_view text) {
    int y, mo, d, h, mi, s;
    // The length test comes before the first direct index, so the separators can be read without
    // further bounds checks.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
        text[7] != '-' || !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != ' ') ||
        !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' ||
        !Digits(text, 17, 2, s)) {
        return std::nullopt;
    }
    // Second 60, a leap second, is accepted and counts as the first second of the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60)
        return std::nullopt;
    size_t pos = 19;
    int ms = 0;
    if (pos < text.size() && text[pos] == '.') {
        size_t start = ++pos;
        int scale = 100;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ms += (text[pos] - '0') * scale;
            // The scale runs 100, 10, 1, 0, so ".5" is 500 ms and digits after the third are
            // accepted but add nothing.
            scale /= 10;
            ++pos;
        }
        if (pos == start)
            return std::nullopt;
    }
    int offsetMinutes = 0;
    if (pos < text.size() && text[pos] == 'Z') {
        ++pos;
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        // An offset from UTC, "+09:00" or "+0900".
        const int sign = text[pos] == '-' ? -1 : 1;
        int oh = 0, om = 0;
        // The minutes start one place later when a colon follows the hours.
        const size_t minutesAt = pos + 3 < text.size() && text[pos + 3] == ':' ? pos + 4 : pos + 3;
        if (!Digits(text, pos + 1, 2, oh) || !Digits(text, minutesAt, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        offsetMinutes = sign * (oh * 60 + om);
        pos = minutesAt + 2;
    }
    // Anything left after the zone makes the whole text invalid.
    if (pos != text.size())
        return std::nullopt;
    std::int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // The offset is subtracted to reach UTC: 10:20:30+09:00 becomes 01:20:30.
    return ((days * 24 + h) * 60 + mi - offsetMinutes) * 60000 + s * 1000LL + ms;
}

std::int64_t IsoTime::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace service
