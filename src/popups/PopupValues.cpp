// The feature popups' scene values.
#include "popups/PopupValues.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

// Loads tuning values from a JSON file over the defaults already set in the struct's members. Read
// starts from a default object, picks a section per popup and lets ReadNumber overwrite single
// fields, so whatever can't be used leaves its default in place. Get wraps Read in a cached value
// for the content folder's file.
template <typename T>
void ReadNumber(const nlohmann::json& section, const char* key, T& out) {
    auto it = section.find(key);
    if (it == section.end())
        return;
    if (it->is_number())
        out = it->get<T>();
    else
        engine::Log::Warning("Popup values: \"{}\" is not a number; the default stays", key);
}

const nlohmann::json& Section(const nlohmann::json& doc, const char* name) {
    // Static because the function returns a reference, which must outlive the call. Lookups in
    // this empty object find nothing, so an absent section keeps its defaults.
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = doc.find(name);
    return it != doc.end() && it->is_object() ? *it : empty;
}

}  // namespace

PopupValues PopupValues::Read(const std::string& path) {
    PopupValues values;
    std::ifstream in(path, std::ios::binary);
    // The false argument turns parse exceptions off: broken text gives a discarded value and an
    // unopened file a null one, and both fail the object test below.
    const nlohmann::json doc = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Log::Warning("Popup values: {} is missing or broken; the defaults stay", path);
        return values;
    }
    const nlohmann::json& box = Section(doc, "PopupBoxReward");
    ReadNumber(box, "openingRewardDelay", values.boxReward.openingRewardDelay);
    ReadNumber(box, "rewardShowDelay", values.boxReward.rewardShowDelay);
    ReadNumber(box, "openingRewardDuration", values.boxReward.openingRewardDuration);
    if (auto ids = box.find("boxIds"); ids != box.end() && ids->is_array()) {
        for (const auto& entry : *ids) {
            auto id = entry.find("boxId");
            auto skin = entry.find("skin");
            // A find on a non-object gives end(), so the lookups above are harmless for such an
            // entry. One bad entry is dropped and the rest still load.
            if (!entry.is_object() || id == entry.end() || !id->is_number_integer() || skin == entry.end() ||
                !skin->is_string()) {
                engine::Log::Warning("Popup values: a box skin entry is broken; skipped");
                continue;
            }
            values.boxReward.boxIds.push_back({id->get<int>(), skin->get<std::string>()});
        }
    }
    const nlohmann::json& roulette = Section(doc, "PopupRoulette");
    ReadNumber(roulette, "listCount", values.roulette.listCount);
    ReadNumber(roulette, "listMovetime", values.roulette.listMovetime);
    return values;
}

const PopupValues& PopupValues::Get() {
    static const PopupValues values = Read((engine::Paths::ContentDir() / "config" / "popups.json").string());
    return values;
}
