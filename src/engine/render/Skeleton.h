// The posed skeleton of the skeletal-animation stand-in: its asset, current skin and scale.
#pragma once

#include "engine/render/SkeletonData.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    // The current skin (the asset's default one at first).
    const Skin* skin() const { return skin_ ? &*skin_ : nullptr; }
    const std::string& skinName() const;
    // Sets a skin of the asset by name; false (logged) when the asset has none of that name.
    bool SetSkin(std::string_view name);
    // Sets a composed skin (copied).
    void SetSkin(const Skin& skin);
    void SetSlotsToSetupPose() { ++setupPoses_; }
    void SetToSetupPose() { ++setupPoses_; }
    // How often the slots were reset to the set-up pose (the stand-in has no slots to show it).
    int setupPoseCount() const { return setupPoses_; }

    float scaleX() const { return scaleX_; }
    void SetScaleX(float v) { scaleX_ = v; }
    float scaleY() const { return scaleY_; }
    void SetScaleY(float v) { scaleY_ = v; }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::optional<Skin> skin_;
    int setupPoses_ = 0;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};

}  // namespace engine
