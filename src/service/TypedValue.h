// The service's typed cells ({"S"}, {"N"}, {"BOOL"}, {"NULL"}, {"L"}, {"M"}) and their plain forms.
#pragma once

#include <nlohmann/json.hpp>

namespace service {

class TypedValue {
public:
    // True when the value is one typed cell: an object with exactly one member S, N, BOOL, NULL, L or M.
    static bool IsTyped(const nlohmann::json& value);

    // A plain JSON value as a typed cell: text S, number N (as text), flag BOOL, null NULL, array L,
    // object M. A value that already is a typed cell is kept as it stands (its inner cells typed too).
    static nlohmann::json ToTyped(const nlohmann::json& value);

    // Every member of an object as a typed cell (a row to store).
    static nlohmann::json ToTypedRow(const nlohmann::json& row);

    // A typed cell as a plain value (N becomes a number when its text is one); an object of typed
    // cells becomes an object of plain values, an array of them an array; anything else is kept.
    static nlohmann::json Flatten(const nlohmann::json& value);
};

}  // namespace service
