// Colours written as HTML colour texts.
#include "base/HtmlColor.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

namespace {

// Gives -1 for a character that is no hex digit, which the callers must test before using the
// value. The cast to unsigned char is needed because tolower is undefined for negative values.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'f')
        return lower - 'a' + 10;
    return -1;
}

// Takes the digits without the '#'. Their number alone decides the form: 3 or 4 mean one digit per
// channel, 6 or 8 mean two.
std::optional<engine::Color> FromHex(std::string_view digits) {
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    // Channels start at full, so a text without alpha digits yields an opaque colour.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const std::size_t count = shortForm ? digits.size() : digits.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = HexDigit(digits[i]);
            if (d < 0)
                return std::nullopt;
            // Multiplying by 17 is the same as writing the digit twice: "8" becomes 136, which is
            // hex 88, and "F" reaches the full 255.
            value = d * 17;
        } else {
            const int high = HexDigit(digits[2 * i]);
            const int low = HexDigit(digits[2 * i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            value = high * 16 + low;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace

std::optional<engine::Color> HtmlColor::Parse(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // A lone "#" passes an empty text on and yields none through the length test.
    if (text.front() == '#')
        return FromHex(text.substr(1));
    // Names must be in lower case here, since the input is lowered before the comparison. Both
    // spellings of grey and the pairs cyan/aqua and fuchsia/magenta share their values.
    static const std::pair<const char*, engine::Color> names[] = {
        {"red", {1, 0, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"blue", {0, 0, 1, 1}},
        {"darkblue", {0, 0, 0.627f, 1}},
        {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
        {"purple", {0.502f, 0, 0.502f, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"white", {1, 1, 1, 1}},
        {"silver", {0.753f, 0.753f, 0.753f, 1}},
        {"grey", {0.502f, 0.502f, 0.502f, 1}},
        {"gray", {0.502f, 0.502f, 0.502f, 1}},
        {"black", {0, 0, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}},
        {"brown", {0.647f, 0.165f, 0.165f, 1}},
        {"maroon", {0.502f, 0, 0, 1}},
        {"green", {0, 0.502f, 0, 1}},
        {"olive", {0.502f, 0.502f, 0, 1}},
        {"navy", {0, 0, 0.502f, 1}},
        {"teal", {0, 0.502f, 0.502f, 1}},
        {"aqua", {0, 1, 1, 1}},
    };
    // Lowering a copy makes names case-insensitive, so "Red" matches. Blanks are not trimmed, so "
    // red" finds no entry.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, color] : names) {
        if (lower == name)
            return color;
    }
    return std::nullopt;
}
