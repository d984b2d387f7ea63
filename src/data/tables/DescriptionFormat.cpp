// Composite description formats with float arguments.
#include "data/tables/DescriptionFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/ExtensionMethods.h"

namespace {

// Fixed decimals with halves rounded away from zero, as the description texts were written for
// (printf would round 2.25 to "2.2"; the intended text is "2.3").
std::string Fixed(double value, int decimals) {
    // Infinity and NaN print without a decimal point, so the digit positions worked out below
    // would not exist for them.
    if (!std::isfinite(value))
        return ExtensionMethods::ToFloatText(static_cast<float>(value));
    char buffer[512];
    // enough digits to see the first dropped one exactly for any float value
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 30, std::fabs(value));
    std::string digits(buffer);
    const size_t point = digits.find('.');
    // With decimals at 0 the point itself is cut off too; otherwise the point and the wanted
    // digits stay.
    const size_t keep = point + (decimals > 0 ? static_cast<size_t>(decimals) + 1 : 0);
    // Only the first dropped digit decides: 2.25 to one decimal looks at the last 5 and rounds up
    // to 2.3. It must be read before the resize removes it.
    const bool roundUp = digits[point + static_cast<size_t>(decimals) + 1] >= '5';
    digits.resize(keep);
    // Adds one to the last kept digit and carries to the left past the point. 9.96 to one decimal
    // is cut to "9.9", both nines turn to 0, and a leading 1 gives "10.0".
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0) {
            --i;
            if (digits[i] == '.')
                continue;
            if (digits[i] < '9') {
                ++digits[i];
                break;
            }
            digits[i] = '0';
            if (i == 0)
                digits.insert(digits.begin(), '1');
        }
    }
    // The sign was dropped by fabs and returns only if a nonzero digit is left, so -0.04 to one
    // decimal gives "0.0" and not "-0.0".
    const bool zero = digits.find_first_not_of("0.") == std::string::npos;
    return (value < 0 && !zero ? "-" : "") + digits;
}

// Inserts ',' every three digits of the integer part.
std::string Grouped(const std::string& number) {
    // The sign is skipped so that "-123" does not become "-,123".
    size_t start = number.front() == '-' ? 1 : 0;
    size_t point = number.find('.');
    if (point == std::string::npos)
        point = number.size();
    std::string out = number.substr(0, start);
    for (size_t i = start; i < point; ++i) {
        out += number[i];
        // Counts the integer digits still to come: in "1234567.5" six remain after the 1 and three
        // after the 4, which gives "1,234,567.5".
        const size_t left = point - i - 1;
        if (left > 0 && left % 3 == 0)
            out += ',';
    }
    return out + number.substr(point);
}

// Reads the digits after the kind letter: "F1" gives 1, while "F" or "Fx" gives the fallback. The
// count stops at 15, which bounds the text Fixed has to buffer and keeps a long number from
// overflowing.
int DigitCount(std::string_view specifier, int fallback) {
    if (specifier.size() <= 1)
        return fallback;
    int count = 0;
    for (char c : specifier.substr(1)) {
        if (c < '0' || c > '9')
            return fallback;
        count = count * 10 + (c - '0');
        if (count > 15)
            return 15;
    }
    return count;
}

// An empty specifier would pass here, but FormatValue has already answered it.
bool IsCustom(std::string_view specifier) {
    for (char c : specifier) {
        if (c != '0' && c != '#' && c != ',' && c != '.')
            return false;
    }
    return true;
}

// Each '0' after the point is a decimal that must show, each '#' one that shows only if needed.
// Before the point only a ',' matters; the number of '0' or '#' there does not pad the integer
// part.
std::string Custom(float value, std::string_view specifier) {
    const size_t point = specifier.find('.');
    int minDecimals = 0;
    int maxDecimals = 0;
    if (point != std::string_view::npos) {
        for (char c : specifier.substr(point + 1)) {
            if (c == '0')
                ++minDecimals, ++maxDecimals;
            if (c == '#')
                ++maxDecimals;
        }
    }
    std::string text = Fixed(static_cast<double>(value), maxDecimals);
    // Strips zeros from the optional decimals only. With "0.#" the value 2 becomes "2.0", then
    // "2." and then "2"; with "0.0#" the value 1.5 becomes "1.50" and stops at "1.5".
    if (maxDecimals > minDecimals) {
        size_t keep = text.size() - static_cast<size_t>(maxDecimals - minDecimals);
        while (text.size() > keep && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    const bool grouped = specifier.substr(0, point).find(',') != std::string_view::npos;
    return grouped ? Grouped(text) : text;
}

}  // namespace

std::string DescriptionFormat::FormatValue(float value, std::string_view specifier) {
    if (specifier.empty())
        return ExtensionMethods::ToFloatText(value);
    const char kind = specifier.front();
    const double v = static_cast<double>(value);
    if (kind == 'F' || kind == 'f')
        return Fixed(v, DigitCount(specifier, 2));
    if (kind == 'N' || kind == 'n')
        return Grouped(Fixed(v, DigitCount(specifier, 2)));
    // The product is taken in double before rounding: 0.125 with "P1" gives "12.5 %".
    if (kind == 'P' || kind == 'p')
        return Grouped(Fixed(v * 100.0, DigitCount(specifier, 2))) + " %";
    if (IsCustom(specifier))
        return Custom(value, specifier);
    return ExtensionMethods::ToFloatText(value);
}

// Wraps the floats as arguments and goes through Compose, so errors are dropped here as well.
std::string DescriptionFormat::Apply(std::string_view format, const std::vector<float>& args) {
    return Compose(format, std::vector<Argument>(args.begin(), args.end()));
}

std::string DescriptionFormat::Compose(std::string_view format, const std::vector<Argument>& args) {
    std::string error;
    return Fill(format, args, error);
}

std::optional<std::string> DescriptionFormat::TryApply(std::string_view format,
                                                       const std::vector<float>& args, std::string& error) {
    // Fill keeps the first message and writes only into an empty string, so an old message would
    // hide a new one and make a good format look failed.
    error.clear();
    std::string out = Fill(format, std::vector<Argument>(args.begin(), args.end()), error);
    if (!error.empty())
        return std::nullopt;
    return out;
}

// Walks the format once from left to right and never rescans inserted text, so braces inside a
// text argument stay as they are.
std::string DescriptionFormat::Fill(std::string_view format, const std::vector<Argument>& args,
                                    std::string& error) {
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        // Doubled braces are tested before placeholders: "{{0}}" comes out as "{0}". A single '}'
        // outside a placeholder is copied as it is.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        const size_t close = format.find('}', i);
        if (close == std::string_view::npos) {
            if (error.empty())
                error = "the placeholder at " + std::to_string(i) + " does not close";
            out += format.substr(i);
            break;
        }
        std::string_view inside = format.substr(i + 1, close - i - 1);
        const size_t colon = inside.find(':');
        // The index ends at the first ',' or ':', and a missing one counts as the largest
        // position. In "{0,8:F1}" the index is "0", the specifier is "F1" and the 8 is ignored.
        std::string_view indexText = inside.substr(0, std::min(colon, inside.find(',')));
        std::string_view specifier =
            colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
        size_t index = 0;
        // At most three digits count as an index; an empty or longer one is handled like a missing
        // argument.
        bool valid = !indexText.empty() && indexText.size() < 4;
        for (char d : indexText) {
            if (d < '0' || d > '9')
                valid = false;
            else
                index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (valid && index < args.size()) {
            if (const float* number = std::get_if<float>(&args[index]))
                out += FormatValue(*number, specifier);
            else
                out += std::get<std::string>(args[index]);
        } else {
            if (error.empty())
                error = "no argument for " + std::string(format.substr(i, close - i + 1));
            out += format.substr(i, close - i + 1);
        }
        i = close + 1;
    }
    return out;
}

std::string DescriptionFormat::FillFirstArgument(std::string text, const std::string& value) {
    // The search resumes after the inserted value, so a value that itself contains "{0}" cannot
    // loop forever. Placeholders with a specifier, such as "{0:F1}", do not match.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}
