// Reading skeleton asset files.
#include "engine/render/SkeletonData.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {

// Builds skeleton assets from JSON and shares them by path. Load asks TryLoad for the asset's own
// file first, then falls back to the default file, and finally to a built-in minimum. FromFile
// reads the bytes and FromJsonText checks and converts them. Results are kept in one cache for the
// life of the program, so callers with the same path share one object. Attachments are added to a
// skin once each, in the order of first appearance.
void Skin::AddAttachment(std::string attachment) {
    if (std::find(attachments_.begin(), attachments_.end(), attachment) == attachments_.end())
        attachments_.push_back(std::move(attachment));
}

void Skin::AddSkin(const Skin& other) {
    for (const auto& a : other.attachments_)
        AddAttachment(a);
}

const Skin* SkeletonData::FindSkin(std::string_view name) const {
    // The returned pointer refers into skins_, so it is valid only while the asset lives.
    for (const Skin& s : skins_)
        if (s.name() == name)
            return &s;
    return nullptr;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : animations_)
        if (a.name == name)
            return &a;
    return nullptr;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJsonText(std::string_view text, std::string name) {
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check catches.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Skeleton {}: the asset file is not a JSON object", name);
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name_ = std::move(name);
    // Values of the wrong type and missing required names throw inside this block. One such entry
    // rejects the whole asset, not just itself.
    try {
        data->defaultDuration_ = j.value("defaultDuration", kDefaultDuration);
        if (j.contains("size") && j["size"].is_array() && j["size"].size() == 2)
            data->size_ = {j["size"][0].get<float>(), j["size"][1].get<float>()};
        const nlohmann::json skins = j.value("skins", nlohmann::json::array());
        for (const auto& s : skins) {
            // A skin is either a bare name or an object with a name and attachments; entries of
            // other kinds are skipped.
            if (s.is_string()) {
                data->skins_.emplace_back(s.get<std::string>());
            } else if (s.is_object()) {
                Skin skin(s.at("name").get<std::string>());
                const nlohmann::json attachments = s.value("attachments", nlohmann::json::array());
                for (const auto& a : attachments)
                    skin.AddAttachment(a.get<std::string>());
                data->skins_.push_back(std::move(skin));
            }
        }
        // Guarantees that defaultSkin() finds something in a parsed asset, even when the file
        // lists no skins.
        if (!data->FindSkin("default"))
            data->skins_.insert(data->skins_.begin(), Skin("default"));
        const nlohmann::json animations = j.value("animations", nlohmann::json::object());
        for (const auto& [animName, a] : animations.items()) {
            SkeletonAnimationData anim;
            anim.name = animName;
            // A missing duration takes the asset's default, which is why that is read first.
            // Negative values become 0.
            anim.duration = std::max(0.0f, a.value("duration", data->defaultDuration_));
            const nlohmann::json events = a.value("events", nlohmann::json::array());
            for (const auto& e : events) {
                SkeletonEventData ev;
                ev.name = e.at("name").get<std::string>();
                ev.time = e.value("time", 0.0f);
                ev.intValue = e.value("int", 0);
                ev.floatValue = e.value("float", 0.0f);
                ev.stringValue = e.value("string", std::string());
                anim.events.push_back(std::move(ev));
            }
            // Keeps events in time order, as StrikeTime expects. Events at the same time stay in
            // file order.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
            data->animations_.push_back(std::move(anim));
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Skeleton {}: broken asset file ({})", data->name_, e.what());
        return nullptr;
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::FromFile(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), std::move(name));
}

namespace {
std::filesystem::path AssetFile(std::string_view path) {
    return Paths::ContentDir() / "skeletons" / (std::string(path) + ".json");
}

bool SafeAssetPath(std::string_view path) {
    // Refuses empty names, a leading slash, backslashes and two dots anywhere in the name, so even
    // "a..b" is turned down.
    return !path.empty() && path.front() != '/' && path.find("..") == std::string_view::npos &&
           path.find('\\') == std::string_view::npos;
}

std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    // The transparent comparison lets find take a string_view without building a string.
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const SkeletonData> SkeletonData::TryLoad(std::string_view path) {
    if (!SafeAssetPath(path))
        return nullptr;
    std::error_code ec;
    const auto file = AssetFile(path);
    // The file is checked before the cache because Load also caches fallbacks under the requested
    // path. Without this order, TryLoad would return a fallback for an asset that has no file.
    if (!std::filesystem::is_regular_file(file, ec))
        return nullptr;
    if (auto it = Cache().find(path); it != Cache().end())
        return it->second;
    std::shared_ptr<const SkeletonData> data = FromFile(file, std::string(path));
    // A broken file is not cached here. Load then stores the fallback under its path, and later
    // calls get that.
    if (data)
        Cache().emplace(std::string(path), data);
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view path) {
    if (auto found = TryLoad(path))
        return found;
    // Finds a fallback stored by an earlier Load, which TryLoad does not return when the asset has
    // no file.
    if (auto it = Cache().find(path); it != Cache().end())
        return it->second;
    if (!SafeAssetPath(path)) {
        Log::Warning("Skeleton asset path \"{}\" refused", path);
        return nullptr;
    }
    // Every skeleton without its own file plays with the default animations.
    std::shared_ptr<SkeletonData> data = FromFile(AssetFile("default"), std::string(path));
    // The last resort has the default skin and no animations, so FindAnimation returns null for
    // it.
    if (!data)
        data = FromJsonText(R"({"skins":["default"]})", std::string(path));
    // The fallback is parsed and stored separately for each path, because each copy carries the
    // requested name.
    Cache().emplace(std::string(path), data);
    return data;
}

}  // namespace engine
