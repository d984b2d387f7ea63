// Reading and writing one player-table cell. The service types every cell:
//   {"S": text}  {"N": number as text}  {"BOOL": flag}  {"L": [cells]}  {"NULL": true}
// Texts are "S" ("NULL" or a cell without "S" reads as the empty text); ints, floats and doubles "N";
// flags "BOOL"; arrays "L" of typed cells, arrays of arrays "L" of "L". Enumerations are written as "N"
// and read from "N" or "S", by member name or number (an unknown name reads 0). A cell of the wrong kind
// (an "S" where a number belongs) fails, and with it the row.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "base/EnumNames.h"
#include "data/tables/InvariantNumber.h"

class PlayerCell {
public:
    using Json = nlohmann::json;             // what the service answers
    using OutJson = nlohmann::ordered_json;  // what a table writes (columns keep their order)

    static bool Read(const Json& cell, std::string& out);
    static bool Read(const Json& cell, int& out);
    static bool Read(const Json& cell, std::int64_t& out);
    static bool Read(const Json& cell, float& out);
    static bool Read(const Json& cell, double& out);
    static bool Read(const Json& cell, bool& out);

    template <typename E>
    requires std::is_enum_v<E>
    static bool Read(const Json& cell, E& out) {
        std::string text;
        if (!EnumText(cell, text))
            return false;
        out = EnumNames::Parse<E>(InvariantNumber::Trim(text));
        return true;
    }

    // Lists: every element read by the rule of its own type.
    template <typename T>
    static bool Read(const Json& cell, std::vector<T>& out) {
        const Json* list = List(cell);
        if (list == nullptr)
            return false;
        std::vector<T> values;
        values.reserve(list->size());
        for (const Json& element : *list) {
            T value{};
            if (!Read(element, value))
                return false;
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    }

    static OutJson Write(const std::string& value) { return OutJson{{"S", value}}; }
    static OutJson Write(const char* value) { return OutJson{{"S", std::string(value)}}; }
    static OutJson Write(int value) { return OutJson{{"N", InvariantNumber::Format(value)}}; }
    static OutJson Write(std::int64_t value) { return OutJson{{"N", InvariantNumber::Format(value)}}; }
    static OutJson Write(float value) { return OutJson{{"N", InvariantNumber::Format(value)}}; }
    static OutJson Write(double value) { return OutJson{{"N", InvariantNumber::Format(value)}}; }
    static OutJson Write(bool value) { return OutJson{{"BOOL", value}}; }

    template <typename E>
    requires std::is_enum_v<E>
    static OutJson Write(E value) { return Write(static_cast<int>(value)); }

    template <typename T>
    static OutJson Write(const std::vector<T>& values) {
        OutJson list = OutJson::array();
        for (const auto& value : values) {
            if constexpr (std::is_same_v<T, bool>) {
                list.push_back(Write(static_cast<bool>(value)));
            } else {
                list.push_back(Write(value));
            }
        }
        return OutJson{{"L", std::move(list)}};
    }

private:
    static const Json* List(const Json& cell);
    static bool EnumText(const Json& cell, std::string& out);
};
