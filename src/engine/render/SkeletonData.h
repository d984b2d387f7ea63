// Skeleton assets of the skeletal-animation stand-in: skins by name and animations with their
// durations and event times, read from content/skeletons/<asset path>.json.
#pragma once

#include "engine/Math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A named set of attachments; composed skins copy others into themselves.
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::string>& attachments() const { return attachments_; }
    void AddAttachment(std::string attachment);
    // Copies every attachment of the other skin in (once).
    void AddSkin(const Skin& other);

private:
    std::string name_;
    std::vector<std::string> attachments_;
};

struct SkeletonEventData {
    std::string name;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

struct SkeletonAnimationData {
    std::string name;
    float duration = 1.0f;
    std::vector<SkeletonEventData> events;  // by time
};

class SkeletonData {
public:
    // Length of an animation the asset does not list.
    static constexpr float kDefaultDuration = 1.0f;

    // The asset at a resource path ("Character/Player/hero01/hero01"), cached; an asset without a file
    // gets the default skins and animations of content/skeletons/default.json (or built-in ones).
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);
    // Null when the asset has no file.
    static std::shared_ptr<const SkeletonData> TryLoad(std::string_view path);
    // Parses an asset file; null (logged) when it is broken.
    static std::shared_ptr<SkeletonData> FromFile(const std::filesystem::path& file, std::string name);
    static std::shared_ptr<SkeletonData> FromJsonText(std::string_view json, std::string name);

    const std::string& name() const { return name_; }
    const std::vector<Skin>& skins() const { return skins_; }
    const Skin* FindSkin(std::string_view name) const;
    const Skin* defaultSkin() const { return FindSkin("default"); }
    const std::vector<SkeletonAnimationData>& animations() const { return animations_; }
    const SkeletonAnimationData* FindAnimation(std::string_view name) const;
    float defaultDuration() const { return defaultDuration_; }
    // Size of the stand-in figure in world units.
    Vector2 size() const { return size_; }

private:
    std::string name_;
    std::vector<Skin> skins_;
    std::vector<SkeletonAnimationData> animations_;
    float defaultDuration_ = kDefaultDuration;
    Vector2 size_{1.0f, 1.5f};
};

}  // namespace engine
