// Palette loading: named colours, hex texts and the look-up file's colour lists.
#include "engine/art/Palette.h"

#include "engine/Log.h"

#include <fstream>

namespace engine {

namespace {

// Builds the colour table from JSON and answers look-ups in it. Load reads the palette file and
// hands it to FromJson, which stores the look-up lists first and then resolves the named colours
// through FromJsonValue and Find, the same route callers use later. Helpers report failure as an
// empty optional, while FromJson and Load log a warning and carry on with what they have.
std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // With exceptions turned off a syntax error gives a discarded value, so a missing file and a
    // broken one both end as nullopt.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded())
        return std::nullopt;
    return j;
}

std::optional<Color> FromArray(const nlohmann::json& value) {
    // Three numbers leave alpha at 1. The numbers are taken as they are, without clamping to 0..1.
    if (!value.is_array() || value.size() < 3 || value.size() > 4)
        return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number())
            return std::nullopt;
        c[i] = value[i].get<float>();
    }
    return Color{c[0], c[1], c[2], c[3]};
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> Palette::ParseHex(std::string_view text) {
    // The loop relies on these lengths: 7 gives three pairs and 9 gives four, so the second
    // digit's index never passes the end.
    if (text.empty() || text.front() != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // Two digits make 0..255, scaled to 0..1: "80" is 8 * 16 + 0 = 128, or about 0.502.
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::optional<Color> Palette::Find(std::string_view nameOrHex) const {
    // A text starting with # never reaches the table, so a palette entry named that way could not
    // be found.
    if (!nameOrHex.empty() && nameOrHex.front() == '#')
        return ParseHex(nameOrHex);
    if (auto it = colours_.find(nameOrHex); it != colours_.end())
        return it->second;
    return std::nullopt;
}

std::optional<Color> Palette::FromJsonValue(const nlohmann::json& value) const {
    if (value.is_string())
        return Find(value.get<std::string>());
    return FromArray(value);
}

Palette Palette::FromJson(const nlohmann::json& document, const std::filesystem::path& contentDir) {
    Palette palette;
    if (!document.is_object())
        return palette;
    // Look-up lists first, so named colours may refer to them.
    if (const auto lookups = document.find("lookups"); lookups != document.end() && lookups->is_object()) {
        const std::string file = lookups->value("file", std::string());
        const auto table = file.empty() ? std::nullopt : ReadJson(contentDir / file);
        if (!table || !table->is_object())
            Log::Warning("Palette: the look-up file \"{}\" cannot be read", file);
        const nlohmann::json lists = lookups->value("lists", nlohmann::json::array());
        for (const auto& key : lists) {
            if (!table || !key.is_string() || !table->contains(key.get<std::string>()))
                continue;
            const nlohmann::json& list = (*table)[key.get<std::string>()];
            // The index is the position in the list, so a bad item leaves a gap and does not shift
            // the rest: with item 1 broken, ".0" and ".2" still exist.
            for (std::size_t i = 0; list.is_array() && i < list.size(); ++i)
                if (auto c = FromArray(list[i]))
                    palette.Set(key.get<std::string>() + "." + std::to_string(i), *c);
        }
    }
    // Names may stand for other names in any order: resolve in passes until nothing more resolves.
    std::map<std::string, nlohmann::json> pending;
    const nlohmann::json colours = document.value("colours", nlohmann::json::object());
    for (const auto& [name, value] : colours.items())
        pending.emplace(name, value);
    // With a = "b" and b = "#FF0000", the first pass resolves b and the second a. If a and b name
    // each other, a pass makes no progress and the loop ends with both still pending. A name that
    // is also a look-up entry replaces that entry once resolved.
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            if (auto c = palette.FromJsonValue(it->second)) {
                palette.Set(it->first, *c);
                // erase returns the next element, so the loop goes on without touching the removed
                // iterator.
                it = pending.erase(it);
                progress = true;
            } else {
                ++it;
            }
        }
    }
    for (const auto& [name, _] : pending)
        Log::Warning("Palette: colour \"{}\" is broken", name);
    return palette;
}

Palette Palette::Load(const std::filesystem::path& contentDir) {
    const auto document = ReadJson(contentDir / "art" / "palette.json");
    if (!document) {
        Log::Warning("Palette: {} is missing or broken", (contentDir / "art" / "palette.json").string());
        // An empty palette still answers hex texts and number arrays; just the names are unknown.
        return {};
    }
    return FromJson(*document, contentDir);
}

}  // namespace engine
