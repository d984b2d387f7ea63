// Optional typed members of a JSON object read from a file: a member that is missing reads as its
// default; one of the wrong type (or out of range) reads as its default too, with one log line naming
// the file and the member, so a hand-edited or damaged file never stops the game.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class JsonMembers {
public:
    // The members of `object` (any other value has none), read from `source` (the file, and where in it).
    // The object must outlive the reader, which keeps a pointer to it.
    JsonMembers(const nlohmann::json& object, std::string source);
    JsonMembers(nlohmann::json&&, std::string) = delete;

    bool Has(std::string_view name) const;
    bool Bool(std::string_view name, bool fallback) const;
    // A whole number in the type's range (a number with a fraction is of the wrong type).
    int Int(std::string_view name, int fallback) const;
    int64_t Int64(std::string_view name, int64_t fallback) const;
    // Any number; one beyond a float's range is out of range.
    float Float(std::string_view name, float fallback) const;
    double Double(std::string_view name, double fallback) const;
    std::string String(std::string_view name, std::string_view fallback = {}) const;
    // The member when it is an array (an object), else an empty one.
    const nlohmann::json& Array(std::string_view name) const;
    const nlohmann::json& Object(std::string_view name) const;
    // The members of an object member (none when it is missing or not an object).
    JsonMembers Members(std::string_view name) const;
    // Where a member is read from: "<source> member".
    std::string Where(std::string_view name) const;

private:
    // The member, or none when it is missing or null (null reads as missing).
    const nlohmann::json* Find(std::string_view name) const;
    // Logs a member of the wrong type; answers `fallback`.
    template <typename T>
    T Refuse(std::string_view name, const char* expected, T fallback) const;

    const nlohmann::json* object_;
    std::string source_;
};

}  // namespace engine
