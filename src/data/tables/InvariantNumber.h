// Numbers in the invariant format the tables are written in: '.' as the decimal point whatever the
// device's locale, an optional sign, blanks around allowed; and the shortest text that reads back the same.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class InvariantNumber {
public:
    // Most table numbers are a few plain digits: those read here, inline, as the full reader reads them;
    // false leaves `out` alone and the text to ParseInt.
    static bool ParsePlainDigits(std::string_view text, int& out) {
        if (text.empty() || text.size() > 9)
            return false;
        int value = 0;
        for (char c : text) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        out = value;
        return true;
    }
    static bool ParseInt(std::string_view text, int& out);
    static bool ParseLong(std::string_view text, std::int64_t& out);
    static bool ParseFloat(std::string_view text, float& out);
    static bool ParseDouble(std::string_view text, double& out);

    static std::string Format(int value);
    static std::string Format(std::int64_t value);
    // Shortest round-trip text ("0.25", "1E+20" is written "1e+20").
    static std::string Format(float value);
    static std::string Format(double value);

    // Blanks as the number readers skip them (space, tab, line breaks).
    static std::string_view Trim(std::string_view text);
    // Every part between separators, empty parts kept ("" gives one empty part).
    static std::vector<std::string_view> Split(std::string_view text, std::string_view separator);
};
