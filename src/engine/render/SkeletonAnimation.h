// The skeletal-animation stand-in placed in the world: an asset by path, a skeleton with skins, an
// animation state advanced by game time each frame, drawn as a named figure.
#pragma once

#include "engine/render/AnimationState.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Skeleton.h"

#include <memory>
#include <string>

namespace engine {

// What the world skeleton and the UI skeleton view share.
class SkeletonInstance {
public:
    const std::shared_ptr<const SkeletonData>& skeletonDataAsset() const { return asset_; }
    void SetSkeletonDataAsset(std::shared_ptr<const SkeletonData> asset) { asset_ = std::move(asset); }
    const std::string& initialSkinName() const { return initialSkin_; }
    void SetInitialSkinName(std::string name) { initialSkin_ = std::move(name); }
    // The animation started (on track 0) when the instance is built.
    const std::string& startingAnimation() const { return startingAnimation_; }
    void SetStartingAnimation(std::string name, bool loop) {
        startingAnimation_ = std::move(name);
        startingLoop_ = loop;
    }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Builds the skeleton and state from the asset (again when overwrite); nothing without an asset.
    void Initialize(bool overwrite);
    bool valid() const { return skeleton_ != nullptr; }
    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* state() const { return state_.get(); }
    void Advance(float delta);
    // The stand-in's label: asset name, skin and current animation.
    std::string Label() const;

private:
    std::shared_ptr<const SkeletonData> asset_;
    std::string initialSkin_;
    std::string startingAnimation_;
    bool startingLoop_ = true;
    float timeScale_ = 1.0f;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
};

class SkeletonAnimation : public Renderer2D, public SkeletonInstance {
public:
    // Advance on real time instead of game time.
    bool unscaledTime() const { return unscaled_; }
    void SetUnscaledTime(bool v) { unscaled_ = v; }
    // Loads the asset by resource path and builds the instance.
    void Load(std::string_view assetPath);

    void DrawWorld(RenderDevice& device, const Camera& camera) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool unscaled_ = false;
};

}  // namespace engine
