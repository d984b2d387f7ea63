// Reading battle-map cell names.
#include "base/GridLocation.h"

namespace {

// Longer parts would overflow an int; no map comes near these sizes.
constexpr size_t kMaxLetters = 6;
// Nine digits reach at most 999999999, and six letters at most 321272406 ("ZZZZZZ"); a seventh
// letter could pass the int range.
constexpr size_t kMaxDigits = 9;

bool IsLetter(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

namespace ExtensionMethods {

// Skips whatever is not a digit, wherever it stands, and ignores digits after the ninth.
int GetX(std::string_view cell) {
    int value = 0;
    size_t digits = 0;
    for (char c : cell) {
        if (IsDigit(c) && digits < kMaxDigits) {
            value = value * 10 + (c - '0');
            ++digits;
        }
    }
    return value;
}

int GetY(std::string_view cell) {
    int value = 0;
    size_t letters = 0;
    for (char c : cell) {
        if (IsLetter(c) && letters < kMaxLetters) {
            // Letters count from 1, not 0, so there is no zero digit and "A" differs from "AA":
            // "AB" is 1 x 26 + 2 = 28.
            value = value * 26 + (c - 'A' + 1);
            ++letters;
        }
    }
    return value;
}

}  // namespace ExtensionMethods

std::optional<GridLocation> GridLocation::Parse(std::string_view cell) {
    std::string_view name = Trim(cell);
    size_t letters = 0;
    while (letters < name.size() && IsLetter(name[letters]))
        ++letters;
    size_t digits = 0;
    while (letters + digits < name.size() && IsDigit(name[letters + digits]))
        ++digits;
    // The two runs must cover the whole name, which rejects "B4x", "B 4" and lower-case letters;
    // "4B" fails because it has no leading letters.
    if (letters == 0 || digits == 0 || letters + digits != name.size())
        return std::nullopt;
    // GetX and GetY drop surplus characters without notice, so an overlong name must be refused
    // here or it would turn into another cell.
    if (letters > kMaxLetters || digits > kMaxDigits)
        return std::nullopt;
    return GridLocation{ExtensionMethods::GetX(name), ExtensionMethods::GetY(name)};
}
