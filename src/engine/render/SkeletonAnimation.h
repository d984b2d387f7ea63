// The skeletal-animation stand-in placed in the world: an asset by path, a skeleton with skins, an
// animation state advanced by game time each frame, drawn as its picture moving to the animation playing
// (see FigureMotion), with marks, a flash when hit and a held, tinted pose when stunned or frozen.
#pragma once

#include "engine/art/FigurePainter.h"
#include "engine/render/AnimationState.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/Skeleton.h"

#include <memory>
#include <optional>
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

    // ---- the figure drawn (looks only; nothing of play reads these)
    // The picture drawn: "Skeleton/" + the asset's last path part unless set.
    std::string pictureName() const;
    void SetPictureName(std::string name) { picture_ = std::move(name); }
    const PictureOverlay& marks() const { return marks_; }
    void SetMarks(const PictureOverlay& marks) { marks_ = marks; }
    // A white flash with a small knock back, fading over the seconds.
    void Flash(float seconds = 0.16f);
    float flashLeft() const { return flashLeft_; }
    // Holds the figure still in a tint (stunned, frozen); none lets it move again.
    void SetHold(std::optional<Color> tint) { hold_ = tint; }
    const std::optional<Color>& hold() const { return hold_; }
    // Multiplies the figure's colours (fades).
    Color figureColor() const { return figureColor_; }
    void SetFigureColor(Color colour) { figureColor_ = colour; }
    void SetGlowColor(Color colour) { glow_ = colour; }
    // The pose of the animation playing on track 0 now (a held figure stands still).
    FigurePose CurrentPose() const;
    FigureLook Look(float facing) const;

private:
    std::string picture_;
    PictureOverlay marks_;
    float flashLeft_ = 0.0f;
    float flashLength_ = 0.22f;
    std::optional<Color> hold_;
    Color figureColor_ = Color::White();
    Color glow_{1.0f, 0.9f, 0.5f, 1.0f};
    mutable std::string pictureCache_;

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
    // Leaves the figure's fall in the world where it stands: it plays the named animation's fall and
    // fade on its own object, so the unit itself may go at once.
    void LeaveFall(std::string_view animationName);
    // +1 when the figure looks right, -1 left (its skeleton's and its object's horizontal mirrors).
    float facing() const;
    // The figure's box on the screen.
    Rect FigureBox(const Camera& camera) const;

    void DrawWorld(RenderDevice& device, const Camera& camera) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    bool unscaled_ = false;
};

}  // namespace engine
