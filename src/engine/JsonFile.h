// JSON from outside the program (files the game ships or writes, texts from the service): nesting deeper
// than a fixed limit is refused before parsing, so no later walk of a value can run out of stack; a file
// the game owns that cannot be read is moved aside, so the next write does not lose what it held; and
// values are cut to short excerpts for error texts.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonFile {
public:
    // The deepest nesting of arrays and objects accepted from outside.
    static constexpr int MaxDepth = 64;
    // The longest excerpt of a value an error text shows.
    static constexpr size_t ExcerptLength = 200;

    // True when arrays and objects in the text nest deeper than `limit` (texts in quotes skipped; the
    // text need not be valid JSON). One pass, no recursion.
    static bool NestsDeeperThan(std::string_view text, int limit = MaxDepth);

    // The value of a text; none, with `error` set, when it is not JSON or nests deeper than MaxDepth.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);
    // The value of a file; none, with `error` set, when it is missing, unreadable, not JSON or too deep.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& path,
                                              std::string* error = nullptr);

    // A file the game writes and reads back, holding one object: none when it is missing; none, with an
    // error line, when it cannot be read, and then it is kept beside as <name>.broken.
    static std::optional<nlohmann::json> ReadOwnedObject(const std::filesystem::path& path);
    // Moves a broken file aside as <name>.broken (replacing an older one), with a log line saying why.
    static void KeepBroken(const std::filesystem::path& path, std::string_view why);

    // The first ExcerptLength bytes of a text (not cutting a UTF-8 sequence), "..." after when cut.
    static std::string Excerpt(std::string_view text);
    // A shallow rendering of a value: its own members or items, the arrays and objects inside them shown
    // as [...] and {...}, cut as above. Costs no more than the excerpt, however large the value.
    static std::string ExcerptOf(const nlohmann::json& value);
};

}  // namespace engine
