// Enumerations that know their member names: one list gives both the values and the names,
// so the two cannot drift. Declare with KESTRAVA_ENUM (namespace scope) or KESTRAVA_NESTED_ENUM
// (inside a class); read with EnumNames::Parse / ToString.
#pragma once

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace enum_detail {

struct Member {
    std::string name;
    long long value;
};

// Parses the text of an enumerator list ("None = 0, Gold, Gem = 6") into names and values.
inline std::vector<Member> ParseList(std::string_view list) {
    std::vector<Member> members;
    long long next = 0;
    size_t pos = 0;
    auto trim = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        return s;
    };
    while (pos <= list.size()) {
        size_t comma = list.find(',', pos);
        if (comma == std::string_view::npos)
            comma = list.size();
        std::string_view item = trim(list.substr(pos, comma - pos));
        pos = comma + 1;
        if (item.empty()) {
            if (comma >= list.size())
                break;
            continue;
        }
        std::string_view name = item;
        size_t eq = item.find('=');
        if (eq != std::string_view::npos) {
            name = trim(item.substr(0, eq));
            std::string_view number = trim(item.substr(eq + 1));
            long long v = 0;
            std::from_chars(number.data(), number.data() + number.size(), v);
            next = v;
        }
        members.push_back({std::string(name), next});
        ++next;
        if (comma >= list.size())
            break;
    }
    return members;
}

}  // namespace enum_detail

#define KESTRAVA_ENUM_BODY_(Name, Underlying, ...)                                                    \
    enum class Name : Underlying { __VA_ARGS__ };                                                     \
    inline const std::vector<enum_detail::Member>& KestravaEnumMembers(Name) {                        \
        static const std::vector<enum_detail::Member> members = enum_detail::ParseList(#__VA_ARGS__); \
        return members;                                                                               \
    }

// An enumeration at namespace scope with an int underlying type.
#define KESTRAVA_ENUM(Name, ...) KESTRAVA_ENUM_BODY_(Name, int, __VA_ARGS__)

// An enumeration nested in a class (found through the class by argument-dependent look-up).
#define KESTRAVA_NESTED_ENUM(Name, ...)                                                               \
    enum class Name : int { __VA_ARGS__ };                                                            \
    friend const std::vector<enum_detail::Member>& KestravaEnumMembers(Name) {                        \
        static const std::vector<enum_detail::Member> members = enum_detail::ParseList(#__VA_ARGS__); \
        return members;                                                                               \
    }

namespace EnumNames {

template <typename E>
const std::vector<enum_detail::Member>& Members() {
    return KestravaEnumMembers(E{});
}

// The member of that exact (case-sensitive) name, or none.
template <typename E>
std::optional<E> FromName(std::string_view name) {
    for (const auto& m : Members<E>()) {
        if (m.name == name)
            return static_cast<E>(m.value);
    }
    return std::nullopt;
}

// Name or number: a member name (case-sensitive) or an integer (any value, as a C# enum cast);
// anything else gives none.
template <typename E>
std::optional<E> TryParse(std::string_view text) {
    if (auto byName = FromName<E>(text))
        return byName;
    std::string_view t = text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    long long v = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
        return std::nullopt;
    return static_cast<E>(v);
}

// Name or number; a text that is neither reads as the value 0.
template <typename E>
E Parse(std::string_view text) {
    return TryParse<E>(text).value_or(static_cast<E>(0));
}

// The member's name, or its number as text when the value has no member.
template <typename E>
std::string ToString(E value) {
    auto v = static_cast<long long>(value);
    for (const auto& m : Members<E>()) {
        if (m.value == v)
            return m.name;
    }
    return std::to_string(v);
}

template <typename E>
constexpr int ToInt(E value) {
    return static_cast<int>(value);
}

}  // namespace EnumNames
