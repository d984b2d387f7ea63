// Formatting helpers: numbers in the invariant culture ("," for thousands, "." for decimals).
#include "base/ExtensionMethods.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdlib>

namespace {

// Inserts a "," every three digits of the whole part of a plain decimal text.
std::string GroupThousands(std::string text) {
    // Starting past the sign keeps a separator from landing right behind it: "-123" has its whole
    // part end at 4, which is not above 1 + 3, so it stays as it is.
    const size_t digitsStart = (!text.empty() && text[0] == '-') ? 1 : 0;
    size_t wholeEnd = text.find('.');
    if (wholeEnd == std::string::npos)
        wholeEnd = text.size();
    // Working from right to left leaves the positions still to be visited unshifted by earlier
    // inserts: "1234567.5" ends its whole part at 7, takes a comma at 4, then at 1, and becomes
    // "1,234,567.5".
    for (size_t pos = wholeEnd; pos > digitsStart + 3; pos -= 3)
        text.insert(pos - 3, 1, ',');
    return text;
}

}  // namespace

namespace ExtensionMethods {

std::string ToCurrency(int value) {
    return GroupThousands(std::to_string(value));
}

std::string ToCurrency(float value, int round) {
    // A negative count is raised to zero because the formatter rejects a negative precision.
    if (round < 0)
        round = 0;
    // Rounding is done before the text is made, so ties follow the half-to-even rule: 2.5 with no
    // decimals gives "2", and 3.5 gives "4".
    const double rounded = engine::Mathf::RoundHalfEven(static_cast<double>(value), round);
    std::string text = fmt::format("{:.{}f}", rounded, round);
    // A value that rounds to zero shows without its sign, as the number format does.
    if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return GroupThousands(std::move(text));
}

std::string ToLevelString(int level) {
    return "Lv." + std::to_string(level);
}

std::string ToProgressText(int current, int total) {
    return fmt::format("{} / {}", current, total);
}

std::string ToRangeText(int low, int high) {
    if (low == high)
        return std::to_string(low);
    return fmt::format("{} ~ {}", low, high);
}

std::string ToAddStatText(float stat, float add) {
    return ToFloatText(stat) + "<color=#00ff00>(+" + ToFloatText(add) + ")</color>";
}

std::string ToColorString(std::string_view text, engine::Color color) {
    // Clamping comes first so that a channel cannot need more than two hex digits; 0.5 becomes
    // 127.5, rounds to the even 128 and is written as "80".
    auto channel = [](float c) {
        return static_cast<int>(engine::Mathf::RoundHalfEven(engine::Mathf::Clamp01(c) * 255.0f));
    };
    const std::string hex =
        fmt::format("{:02X}{:02X}{:02X}", channel(color.r), channel(color.g), channel(color.b));
    return "<color=#" + hex + ">" + std::string(text) + "</color>";
}

// Takes the shortest round-trip digits and the decimal exponent from the scientific form, then
// lays them out again as plain or scientific text. Sign, digits and exponent are handled apart, so
// the layout branches need not care about a minus.
std::string ToFloatText(float value) {
    // These values have no digits or exponent to take apart, so they must leave before the
    // conversion below.
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to zero, so the sign has to be read from its bit.
    if (value == 0.0f)
        return std::signbit(value) ? "-0" : "0";
    char buffer[64];
    // Without a precision argument to_chars gives the fewest digits that read back to the same
    // float: 1234.5f becomes "1.2345e+03", which leaves the digits "12345" and the exponent 3.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string scientific(buffer, end);
    const size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string mantissa = scientific.substr(0, e);
    const bool negative = mantissa[0] == '-';
    if (negative)
        mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.')
            digits += c;
    }
    std::string text;
    // Plain notation covers exponents from -4 to 6: 0.0001f stays "0.0001", while 10000000 has
    // exponent 7 and becomes "1E+07". The exponent is padded to at least two digits.
    if (exponent >= 7 || exponent < -4) {
        text = digits.substr(0, 1);
        if (digits.size() > 1)
            text += "." + digits.substr(1);
        text += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    } else if (exponent < 0) {
        // The zeros between the point and the first digit number one less than the exponent's
        // size: 0.00125f has exponent -3, so two zeros precede "125".
        text = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        // Shortest digits drop trailing zeros, so they are put back here: 300 arrives as "3" with
        // three whole places and gets two zeros. With more digits than whole places the point goes
        // between them, as in "1234.5".
        if (digits.size() <= whole) {
            text = digits + std::string(whole - digits.size(), '0');
        } else {
            text = digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return negative ? "-" + text : text;
}

}  // namespace ExtensionMethods

// Fills the places in one pass from left to right. Inserted arguments are not scanned again, so an
// argument that itself contains "{1}" appears literally.
std::string ExtensionMethods::FormatPlaces(std::string_view pattern, const std::vector<std::string>& args) {
    std::string text;
    text.reserve(pattern.size());
    size_t at = 0;
    while (at < pattern.size()) {
        const size_t open = pattern.find('{', at);
        if (open == std::string_view::npos) {
            text.append(pattern.substr(at));
            break;
        }
        text.append(pattern.substr(at, open - at));
        const size_t close = pattern.find('}', open);
        size_t index = 0;
        // A place needs a closing brace and at least one character between the braces, so "{}" is
        // copied as written.
        bool number = close != std::string_view::npos && close > open + 1;
        for (size_t i = open + 1; number && i < close; ++i) {
            const char c = pattern[i];
            // The bound is tested before the next digit is added, so a long run of digits ends the
            // number instead of wrapping round to a small, valid index.
            number = c >= '0' && c <= '9' && index < 1000;
            index = index * 10 + static_cast<size_t>(c - '0');
        }
        if (number && index < args.size()) {
            text.append(args[index]);
            at = close + 1;
        } else {
            // Just the brace is copied and the search resumes right behind it, so a place nested
            // after a stray brace still fills: "{{0}" with the argument "x" gives "{x".
            text.push_back('{');
            at = open + 1;
        }
    }
    return text;
}
