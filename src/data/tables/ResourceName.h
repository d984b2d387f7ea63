// Resource names read from table text ("Graphic/Hero/Body/" + res_name) are keys into the resource
// catalogue, never file-system paths: a name that could climb out of its folder or reach elsewhere is
// refused when its table loads.
#pragma once

#include <string>
#include <string_view>

class ResourceName {
public:
    // Not "..", "/.." or "../" anywhere, no backslash, no leading '/', no drive prefix ("C:"), no
    // control character. The empty name (no resource) is safe.
    static bool IsSafe(std::string_view name);
    // Clears an unsafe name with a log line naming the table, the row id and the column.
    static void Refuse(std::string& name, std::string_view table, int id, std::string_view column);
};
