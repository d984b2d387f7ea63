// The world skeleton stand-in.
#include "engine/render/SkeletonAnimation.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandInPainter.h"

namespace engine {

void SkeletonInstance::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite)
        return;
    if (!asset_) {
        skeleton_.reset();
        state_.reset();
        return;
    }
    skeleton_ = std::make_unique<Skeleton>(asset_);
    state_ = std::make_unique<AnimationState>(asset_);
    if (!initialSkin_.empty() && initialSkin_ != "default")
        skeleton_->SetSkin(initialSkin_);
    if (!startingAnimation_.empty())
        state_->SetAnimation(0, startingAnimation_, startingLoop_);
}

void SkeletonInstance::Advance(float delta) {
    if (state_)
        state_->Update(delta * timeScale_);
}

std::string SkeletonInstance::Label() const {
    if (!skeleton_)
        return "(no skeleton)";
    std::string label = skeleton_->data().name();
    if (const std::size_t slash = label.rfind('/'); slash != std::string::npos)
        label = label.substr(slash + 1);
    if (TrackEntry* e = state_->GetCurrent(0))
        label += " " + e->animationName();
    return label;
}

void SkeletonAnimation::Load(std::string_view assetPath) {
    SetSkeletonDataAsset(SkeletonData::Load(assetPath));
    Initialize(true);
}

void SkeletonAnimation::Awake() {
    Initialize(false);
}

void SkeletonAnimation::Update() {
    Advance(unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonAnimation::DrawWorld(RenderDevice& device, const Camera& camera) const {
    if (!valid())
        return;
    const Vector3 s = transform()->lossyScale();
    const Vector2 size = skeleton()->data().size();
    const Rect r = ScreenBox(camera, transform()->position() + Vector3{0.0f, size.y * 0.5f * s.y, 0.0f},
                             {size.x * s.x, size.y * s.y});
    StandInPainter::Panel(device, r, Sprites::ColorFromName(skeleton()->data().name()), Color::White(),
                          Label(), camera.pixelsPerUnit() / 100.0f);
}

}  // namespace engine
