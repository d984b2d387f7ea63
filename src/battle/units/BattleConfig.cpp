// Reading the battle scene's configured values.
#include "battle/units/BattleConfig.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "base/EnumNames.h"
#include "base/HtmlColor.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

using nlohmann::json;

// Appends instead of replacing, so one string can carry several problems, parted by "; ".
void Note(std::string& error, const std::string& text) {
    if (!error.empty())
        error += "; ";
    error += text;
}

void ReadColor(const json& j, const char* key, engine::Color& out, std::string& error) {
    if (!j.contains(key))
        return;
    // A value that is not a string takes the same way as a string that does not parse: the colour
    // stays and the key is noted.
    std::optional<engine::Color> parsed =
        j[key].is_string() ? HtmlColor::Parse(j[key].get<std::string>()) : std::nullopt;
    if (parsed)
        out = *parsed;
    else
        Note(error, std::string("bad colour ") + key);
}

void ReadScales(const json& j, std::vector<float>& out, std::string& error) {
    if (!j.contains("gradeScales"))
        return;
    if (!j["gradeScales"].is_array()) {
        Note(error, "gradeScales is not a list");
        return;
    }
    // Collected apart and moved over only when the whole list is good: [1, "x", 2] leaves the
    // defaults untouched. An empty list is accepted and replaces them.
    std::vector<float> scales;
    for (const json& value : j["gradeScales"]) {
        if (!value.is_number()) {
            Note(error, "gradeScales holds a value that is not a number");
            return;
        }
        scales.push_back(value.get<float>());
    }
    out = std::move(scales);
}

void ReadStunTypes(const json& j, std::vector<BuffType>& out, std::string& error) {
    if (!j.contains("stunBuffTypes"))
        return;
    if (!j["stunBuffTypes"].is_array()) {
        Note(error, "stunBuffTypes is not a list");
        return;
    }
    // Unlike the scales, a bad entry costs only itself: ["Stun", "xyz"] gives a list of Stun
    // alone. If no entry is good, the result is empty and still replaces the defaults.
    std::vector<BuffType> types;
    for (const json& value : j["stunBuffTypes"]) {
        std::optional<BuffType> type;
        // Numbers are turned into text so that both spellings pass through the same parser. Other
        // JSON kinds leave type empty and are noted below.
        if (value.is_number_integer())
            type = EnumNames::TryParse<BuffType>(std::to_string(value.get<int>()));
        else if (value.is_string())
            type = EnumNames::TryParse<BuffType>(value.get<std::string>());
        if (!type || *type == BuffType::None) {
            Note(error, "stunBuffTypes names no buff kind: " + value.dump());
            continue;
        }
        types.push_back(*type);
    }
    out = std::move(types);
}

}  // namespace

std::filesystem::path BattleConfig::DefaultPath() {
    return engine::Paths::ContentDir() / "config" / fileName;
}

// Each key is read on its own, so a bad one does not keep the later ones from being read. Problems
// are added to error, which is not cleared here; the caller passes it in empty.
BattleConfig BattleConfig::FromJson(const json& j, std::string& error) {
    BattleConfig config;
    if (!j.is_object()) {
        Note(error, "not an object");
        return config;
    }
    if (j.contains("CharacterDefaultSpeed")) {
        if (j["CharacterDefaultSpeed"].is_number())
            config.characterDefaultSpeed = j["CharacterDefaultSpeed"].get<float>();
        else
            Note(error, "CharacterDefaultSpeed is not a number");
    }
    ReadScales(j, config.gradeScales, error);
    ReadColor(j, "hpColorPlayer", config.hpColorPlayer, error);
    ReadColor(j, "hpColorEnemy", config.hpColorEnemy, error);
    ReadStunTypes(j, config.stunBuffTypes, error);
    return config;
}

// Success is told by the result, not by error: a readable file with one bad value returns a config
// and a filled error.
std::optional<BattleConfig> BattleConfig::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return std::nullopt;
    }
    // With exceptions switched off, broken text comes back as a discarded value, which the next
    // check turns into an error.
    const json description = json::parse(in, nullptr, false);
    if (description.is_discarded()) {
        error = "broken JSON in " + file.string();
        return std::nullopt;
    }
    return FromJson(description, error);
}

const BattleConfig& BattleConfig::Shared() {
    // The lambda runs on the first call only, so later changes to the file are not seen until the
    // program restarts.
    static const BattleConfig shared = [] {
        std::string error;
        std::optional<BattleConfig> loaded = Load(DefaultPath(), error);
        if (!error.empty())
            engine::Log::Warning("Battle config: {}", error);
        return loaded ? *loaded : BattleConfig{};
    }();
    return shared;
}

engine::Vector3 BattleConfig::GradeScale(int grade) const {
    if (gradeScales.empty())
        return engine::Vector3(1, 1, 1);
    // With three scales, grade 2 takes index 1, grade 5 is held at index 2 and grade 0 at index 0.
    // The empty list has to be dealt with above, as the upper bound would be -1, below the lower
    // one.
    const int index = std::clamp(grade - 1, 0, static_cast<int>(gradeScales.size()) - 1);
    const float s = gradeScales[static_cast<size_t>(index)];
    return engine::Vector3(s, s, 1);
}

engine::Color BattleConfig::HPColor(Character::Side side) const {
    return side == Character::Side::PLAYER ? hpColorPlayer : hpColorEnemy;
}
