// Typed cells to plain values and back.
#include "service/TypedValue.h"

#include <charconv>
#include <string>

namespace service {
namespace {

using nlohmann::json;

// Converts JSON between plain values and typed cells by recursion in both directions. ToTyped and
// ToTypedRow call each other for nested objects, and Flatten unwraps cells at any depth. Both
// directions test IsTyped first, since a cell is itself an object and would otherwise be handled
// as a plain one.
bool IsTypeKey(const std::string& key) {
    return key == "S" || key == "N" || key == "BOOL" || key == "NULL" || key == "L" || key == "M";
}

// Integers as written; doubles in the shortest text that reads back to the same value.
std::string NumberText(const json& number) {
    return number.dump();
}

json NumberFromText(const std::string& text) {
    long long whole = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
    // The whole text must be consumed: "12" gives the integer 12, "1.5" stops at the point and
    // goes on to the double, and "12abc" stays text. An integer too large for long long also falls
    // through to the double.
    if (ec == std::errc() && end == text.data() + text.size())
        return whole;
    double real = 0.0;
    auto [end2, ec2] = std::from_chars(text.data(), text.data() + text.size(), real);
    if (ec2 == std::errc() && end2 == text.data() + text.size())
        return real;
    return text;
}

json TypedInner(const std::string& key, const json& inner) {
    // Inner cells are typed as well: {"L": [1, "a"]} becomes {"L": [{"N": "1"}, {"S": "a"}]}.
    if (key == "L" && inner.is_array()) {
        json list = json::array();
        for (const auto& cell : inner)
            list.push_back(TypedValue::ToTyped(cell));
        return json{{"L", list}};
    }
    if (key == "M" && inner.is_object())
        return json{{"M", TypedValue::ToTypedRow(inner)}};
    // Scalar cells, and L or M cells whose content has another shape, keep their content
    // unchanged.
    return json{{key, inner}};
}

}  // namespace

bool TypedValue::IsTyped(const json& value) {
    return value.is_object() && value.size() == 1 && IsTypeKey(value.begin().key());
}

json TypedValue::ToTyped(const json& value) {
    // Keeps a second pass from wrapping again: {"N": "5"} comes back as {"N": "5"}.
    if (IsTyped(value))
        return TypedInner(value.begin().key(), value.begin().value());
    if (value.is_string())
        return json{{"S", value}};
    if (value.is_boolean())
        return json{{"BOOL", value.get<bool>()}};
    if (value.is_number())
        return json{{"N", NumberText(value)}};
    if (value.is_null())
        return json{{"NULL", true}};
    if (value.is_array())
        return TypedInner("L", value);
    return json{{"M", ToTypedRow(value)}};
}

json TypedValue::ToTypedRow(const json& row) {
    json typed = json::object();
    // A value that isn't an object gives an empty row.
    if (!row.is_object())
        return typed;
    for (auto it = row.begin(); it != row.end(); ++it)
        typed[it.key()] = ToTyped(it.value());
    return typed;
}

json TypedValue::Flatten(const json& value) {
    if (IsTyped(value)) {
        const std::string& key = value.begin().key();
        const json& inner = value.begin().value();
        if (key == "S")
            return inner;
        if (key == "N")
            return inner.is_string() ? NumberFromText(inner.get<std::string>()) : inner;
        if (key == "BOOL")
            return inner;
        if (key == "NULL")
            return nullptr;
        // L and M drop their wrapper and recurse: {"L": [{"N": "1"}]} becomes [1].
        return Flatten(inner);
    }
    if (value.is_array()) {
        json list = json::array();
        for (const auto& cell : value)
            list.push_back(Flatten(cell));
        return list;
    }
    if (value.is_object()) {
        json plain = json::object();
        for (auto it = value.begin(); it != value.end(); ++it)
            plain[it.key()] = Flatten(it.value());
        return plain;
    }
    return value;
}

}  // namespace service
