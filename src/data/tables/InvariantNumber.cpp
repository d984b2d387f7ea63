// Invariant number reading and writing on std::from_chars / std::to_chars (locale independent).
#include "data/tables/InvariantNumber.h"

#include <charconv>

namespace {

// Reads and writes numbers independently of the locale, and trims and splits table text. The four
// Parse methods share ParseWhole(), which first strips the text through NumberBody(); ParseInt()
// tries the plain-digit reader before that. A failed read returns false and leaves the output
// untouched.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Trims blanks and one leading '+' (which from_chars does not take); a lone sign stays invalid.
std::string_view NumberBody(std::string_view text) {
    std::string_view t = InvariantNumber::Trim(text);
    // Turns "+5" into "5". The check on the second character keeps "+-5" whole, so from_chars
    // rejects it instead of reading -5.
    if (t.size() > 1 && t.front() == '+' && t[1] != '-' && t[1] != '+')
        t.remove_prefix(1);
    return t;
}

template <typename T>
bool ParseWhole(std::string_view text, T& out) {
    std::string_view t = NumberBody(text);
    if (t.empty())
        return false;
    T value{};
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The number must use up the whole text: "12abc" stops at 'a' and fails, as does a value out
    // of range for T.
    if (ec != std::errc() || ptr != t.data() + t.size())
        return false;
    out = value;
    return true;
}

template <typename T>
std::string FormatShortest(T value) {
    // The shortest form of a float or double fits well within 64 characters.
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, ptr) : std::string();
}

}  // namespace

// Plain runs of up to nine digits cannot overflow an int and finish in the first reader; signs,
// blanks and longer texts fall through to the second.
bool InvariantNumber::ParseInt(std::string_view text, int& out) {
    return ParsePlainDigits(text, out) || ParseWhole(text, out);
}
bool InvariantNumber::ParseLong(std::string_view text, std::int64_t& out) {
    return ParseWhole(text, out);
}
bool InvariantNumber::ParseFloat(std::string_view text, float& out) {
    return ParseWhole(text, out);
}
bool InvariantNumber::ParseDouble(std::string_view text, double& out) {
    return ParseWhole(text, out);
}

std::string InvariantNumber::Format(int value) {
    return std::to_string(value);
}
std::string InvariantNumber::Format(std::int64_t value) {
    return std::to_string(value);
}
std::string InvariantNumber::Format(float value) {
    return FormatShortest(value);
}
std::string InvariantNumber::Format(double value) {
    return FormatShortest(value);
}

std::string_view InvariantNumber::Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The parts are views into text, so they must not outlive it. Splitting "a,b," at "," gives "a",
// "b" and an empty last part.
std::vector<std::string_view> InvariantNumber::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}
