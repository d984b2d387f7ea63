// Formatting helpers shared by every screen: grouped numbers, levels, progress and range texts,
// coloured stat bonuses, and comma lists of enumeration names. Percent rules are in core/Rand.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/Rand.h"
#include "base/Util.h"
#include "engine/Math.h"

namespace ExtensionMethods {

inline constexpr std::string_view Zero = "0";
// The rich-text colour tag of the text views: colour hex, then the text.
inline constexpr std::string_view colorHTMLFormat = "<color=#{0}>{1}</color>";

// Thousands separators, no decimals ("{0:n0}"): 1234567 gives "1,234,567".
std::string ToCurrency(int value);
// Rounded half to even to `round` decimals, grouped thousands and exactly `round` decimals.
std::string ToCurrency(float value, int round);
// "Lv." followed by the number.
std::string ToLevelString(int level);
// "current / total".
std::string ToProgressText(int current, int total);
// The number alone when both are equal, else "low ~ high".
std::string ToRangeText(int low, int high);
// The stat, then the bonus in a green tag: "stat<color=#00ff00>(+add)</color>".
std::string ToAddStatText(float stat, float add);
// The text in a colour tag, the colour as six upper-case hex digits RRGGBB (alpha dropped).
std::string ToColorString(std::string_view text, engine::Color color);
// A float in the default general format: shortest round-trip digits, scientific from 1E+07 and
// at 1E-05 and below, no thousands separators (0.1f gives "0.1", 300 gives "300").
std::string ToFloatText(float value);

// A text key's pattern with its numbered places "{0}", "{1}", ... filled from args; a place without an
// argument stays as written.
std::string FormatPlaces(std::string_view pattern, const std::vector<std::string>& args);

// The text split on ',', each part read as a member of E by name or number (0 when neither).
template <typename E>
std::vector<E> ToEnumArray(std::string_view text) {
    std::vector<E> values;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        const std::string_view part =
            text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        values.push_back(Util::EnumParse<E>(part));
        if (comma == std::string_view::npos)
            return values;
        start = comma + 1;
    }
}

}  // namespace ExtensionMethods
