// The lobby scene's configured values.
#include "lobby/LobbyValues.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

// Copies a number into the caller's variable only when the key exists and holds one. A missing key
// or a value of another type leaves the variable alone, and that is how the struct's default
// survives. Whole numbers count too: 1 in the file becomes 1.0f.
void ReadFloat(const nlohmann::json& doc, const char* key, float& out) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_number())
        out = it->get<float>();
}

// Accepts a JSON true or false and nothing else; 0, 1 or "true" in quotes keep the default.
void ReadBool(const nlohmann::json& doc, const char* key, bool& out) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_boolean())
        out = it->get<bool>();
}

void ReadText(const nlohmann::json& doc, const char* key, std::string& out) {
    auto it = doc.find(key);
    if (it != doc.end() && it->is_string())
        out = it->get<std::string>();
}

// A list of numbers of exactly that length, else nothing.
bool ReadNumbers(const nlohmann::json& doc, const char* key, std::size_t count, float* out) {
    // The length must match before anything is read, so a colour given as three numbers without
    // alpha is refused as a whole.
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->size() != count)
        return false;
    // Each entry is checked before the first write. For [1, "x"] this returns false with the
    // output untouched, and the conversion below never meets a string, on which it would throw.
    for (const auto& value : *it) {
        if (!value.is_number())
            return false;
    }
    for (std::size_t i = 0; i < count; ++i)
        out[i] = (*it)[i].get<float>();
    return true;
}

void ReadVector(const nlohmann::json& doc, const char* key, engine::Vector2& out) {
    // Stays uninitialised unless ReadNumbers answers true, so it may be read only behind that
    // check. The colour and rectangle readers follow the same rule.
    float v[2];
    if (ReadNumbers(doc, key, 2, v))
        out = {v[0], v[1]};
}

void ReadColor(const nlohmann::json& doc, const char* key, engine::Color& out) {
    float v[4];
    if (ReadNumbers(doc, key, 4, v))
        out = {v[0], v[1], v[2], v[3]};
}

void ReadRect(const nlohmann::json& doc, const char* key, engine::Rect& out) {
    float v[4];
    if (ReadNumbers(doc, key, 4, v))
        out = {v[0], v[1], v[2], v[3]};
}

void ReadTexts(const nlohmann::json& doc, const char* key, std::vector<std::string>& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_array() || it->empty())
        return;
    // Collected aside first: a list such as [">", 5] returns halfway and the default texts stay
    // complete. An empty list was already turned away above, so the default is never replaced by
    // nothing.
    std::vector<std::string> texts;
    for (const auto& value : *it) {
        if (!value.is_string())
            return;
        texts.push_back(value.get<std::string>());
    }
    out = std::move(texts);
}

// Each flag falls back on its own. An object holding only "isBodyImage": false changes that flag
// of heroHasRow and leaves its isLargeFrame at true.
void ReadRowFlags(const nlohmann::json& doc, const char* key, LobbyValues::RowFlags& out) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_object())
        return;
    ReadBool(*it, "isLargeFrame", out.isLargeFrame);
    ReadBool(*it, "isBodyImage", out.isBodyImage);
    ReadBool(*it, "isOnlyLevelNum", out.isOnlyLevelNum);
}

}  // namespace

std::filesystem::path LobbyValues::DefaultFile() {
    return engine::Paths::ContentDir() / "config" / "lobby.json";
}

// Starts from a default-built struct and lets each reader overwrite one member, so a single bad
// value costs only that value and the rest of the file still counts.
LobbyValues LobbyValues::Load(const std::filesystem::path& file) {
    LobbyValues values;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Warning("Lobby values: {} is missing; the defaults stay", file.string());
        return values;
    }
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // which the next test catches.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // Valid JSON whose top level is a list or a bare number has no keys to look up, so it is
    // treated like broken text.
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("Lobby values: {} is broken; the defaults stay", file.string());
        return values;
    }
    ReadFloat(doc, "tweenDuration", values.tweenDuration);
    ReadVector(doc, "rightAnchorPosition", values.rightAnchorPosition);
    ReadVector(doc, "leftAnchorPosition", values.leftAnchorPosition);
    ReadBool(doc, "isCurrentTween", values.isCurrentTween);
    ReadFloat(doc, "swipeDuration", values.swipeDuration);
    ReadFloat(doc, "swipeDistance", values.swipeDistance);
    ReadText(doc, "bgmPath", values.bgmPath);
    ReadColor(doc, "bottomFrameColorDefault", values.bottomFrameColorDefault);
    ReadColor(doc, "bottomFrameColorExtend", values.bottomFrameColorExtend);
    ReadFloat(doc, "bottomWidthDefault", values.bottomWidthDefault);
    ReadFloat(doc, "bottomWidthExtend", values.bottomWidthExtend);
    ReadFloat(doc, "bottomHeightDefault", values.bottomHeightDefault);
    ReadFloat(doc, "bottomHeightExtend", values.bottomHeightExtend);
    ReadFloat(doc, "bottomGrayScaleDefault", values.bottomGrayScaleDefault);
    ReadFloat(doc, "bottomGrayScaleExtend", values.bottomGrayScaleExtend);
    ReadFloat(doc, "bottomIconScaleDefault", values.bottomIconScaleDefault);
    ReadFloat(doc, "bottomIconScaleExtend", values.bottomIconScaleExtend);
    ReadRect(doc, "carouselNoSwipeRect", values.carouselNoSwipeRect);
    ReadFloat(doc, "recommendDelay", values.recommendDelay);
    ReadVector(doc, "groupFrameSize", values.groupFrameSize);
    ReadFloat(doc, "groupFrameExtendPerItem", values.groupFrameExtendPerItem);
    ReadFloat(doc, "groupFrameExtendMax", values.groupFrameExtendMax);
    ReadFloat(doc, "groupFrameExtendDurationPerItem", values.groupFrameExtendDurationPerItem);
    ReadFloat(doc, "groupFrameExtendDurationPerItemMax", values.groupFrameExtendDurationPerItemMax);
    ReadTexts(doc, "artifactProduceArrowTexts", values.artifactProduceArrowTexts);
    // Keys are case-sensitive and this one has a small p in "produce", like its member. Spelled
    // with a capital P in the file it would not be found and 0.3 would stay.
    ReadFloat(doc, "artifactproduceArrowSpeed", values.artifactproduceArrowSpeed);
    ReadFloat(doc, "showSelectDuration", values.showSelectDuration);
    ReadRowFlags(doc, "heroPresetRow", values.heroPresetRow);
    ReadRowFlags(doc, "heroHasRow", values.heroHasRow);
    ReadRowFlags(doc, "heroNoHasRow", values.heroNoHasRow);
    ReadRowFlags(doc, "spiritListRow", values.spiritListRow);
    ReadRowFlags(doc, "spiritPresetRow", values.spiritPresetRow);
    return values;
}
