// Cell names of battle maps ("B4", "AB7"): the digits give the column x, the capital letters the row y,
// read in base 26 with A = 1 (A 1, Z 26, AA 27).
#pragma once

#include <optional>
#include <string_view>

namespace ExtensionMethods {

// The name with the letters A-Z removed, read as an integer (B12 gives 12); 0 when no digit is left.
int GetX(std::string_view cell);
// The letters A-Z only, in base 26 with A = 1 (AB7 gives 28); 0 without letters.
int GetY(std::string_view cell);

}  // namespace ExtensionMethods

class GridLocation {
public:
    int x = 0;
    int y = 0;

    // A name of capital letters followed by digits, both present (blanks around allowed); none for
    // anything else, so a broken table cell can be skipped instead of placing a unit at a wrong cell.
    static std::optional<GridLocation> Parse(std::string_view cell);
};
