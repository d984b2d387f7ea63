// The game's colours by name, read once from content/art/palette.json, so the whole game is re-coloured
// in one place; the colour lists of the game's look-up file (grade and tier colours) join it by name.
#pragma once

#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Palette {
public:
    // Reads {"colours": {name: "#RRGGBB[AA]" | [r, g, b, a] | other name}, "lookups": {"file": path,
    // "lists": [key, ...]}}: each listed colour list of the look-up file becomes "<key>.<index>".
    // Broken entries are skipped with their name logged.
    static Palette FromJson(const nlohmann::json& document, const std::filesystem::path& contentDir);
    static Palette Load(const std::filesystem::path& contentDir);

    // A colour by palette name, or a "#RRGGBB[AA]" text; none for an unknown name.
    std::optional<Color> Find(std::string_view nameOrHex) const;
    // A colour from JSON: a name, a hex text or [r, g, b(, a)] in 0..1; none when it is neither.
    std::optional<Color> FromJsonValue(const nlohmann::json& value) const;
    void Set(std::string name, Color colour) { colours_[std::move(name)] = colour; }
    std::size_t size() const { return colours_.size(); }

    static std::optional<Color> ParseHex(std::string_view text);

private:
    std::map<std::string, Color, std::less<>> colours_;
};

}  // namespace engine
