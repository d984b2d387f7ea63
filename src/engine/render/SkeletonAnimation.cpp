// The world skeleton stand-in and the figure it draws.
#include "engine/render/SkeletonAnimation.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/FigureFall.h"

#include <algorithm>
#include <cctype>

namespace engine {

// Runs a skeleton figure from asset to drawing. Initialize builds the skeleton and its animation
// state together, so both exist or neither does, and Label relies on that. Update advances the
// flash and the animation; DrawWorld then combines look, pose and screen box for the painter.
// Changing the asset or the starting values has no effect on a built instance until Initialize
// runs with overwrite.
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
    // The Skeleton constructor has already chosen the default skin, so that name needs no lookup.
    if (!initialSkin_.empty() && initialSkin_ != "default")
        skeleton_->SetSkin(initialSkin_);
    if (!startingAnimation_.empty())
        state_->SetAnimation(0, startingAnimation_, startingLoop_);
}

void SkeletonInstance::Advance(float delta) {
    // The flash runs on the plain delta, while timeScale_ affects the animation alone: a figure
    // with time scale 0 still finishes its flash.
    flashLeft_ = std::max(0.0f, flashLeft_ - delta);
    if (state_)
        state_->Update(delta * timeScale_);
}

std::string SkeletonInstance::pictureName() const {
    // A name set by hand wins; otherwise the built skeleton's asset gives the name, then an asset
    // not yet built.
    if (!picture_.empty())
        return picture_;
    return FigurePainter::PictureOfSkeleton(skeleton_ ? skeleton_->data().name()
                                                      : (asset_ ? asset_->name() : std::string()));
}

void SkeletonInstance::Flash(float seconds) {
    // The minimum keeps the divisions by flashLength_ in CurrentPose and Look away from zero.
    flashLength_ = std::max(0.01f, seconds);
    flashLeft_ = flashLength_;
}

namespace {
// When a swing lands: its first "hit" event, else half way.
float StrikeTime(const SkeletonAnimationData& animation) {
    // Parsed events are sorted by time, so the first match is the earliest hit. Case is ignored,
    // so "Hit" counts too. Without one, a 1.2 second animation strikes at 0.6.
    for (const SkeletonEventData& e : animation.events) {
        std::string lower = e.name;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lower == "hit")
            return e.time;
    }
    return animation.duration * 0.5f;
}
}  // namespace

FigurePose SkeletonInstance::CurrentPose() const {
    FigurePose pose;
    TrackEntry* entry = state_ ? state_->GetCurrent(0) : nullptr;
    // A held figure gets the idle pose at time 0 whatever is playing, though a running flash still
    // moves it below.
    if (hold_) {
        pose = FigureMotion::Pose(FigureAction::Idle, 0.0f, 1.0f, 0.0f);
    } else if (entry) {
        const SkeletonAnimationData& animation = entry->animation();
        const FigureAction action = FigureMotion::ActionOf(animation.name);
        // Track time keeps growing over loops: 2.5 seconds in a looping 1 second animation becomes
        // 0.5. Idle keeps the growing time, and a zero duration skips the modulo.
        float time = entry->trackTime();
        // Looping passes start over; a finished pass holds its last moment.
        if (entry->loop() && animation.duration > 0.0f && action != FigureAction::Idle)
            time = std::fmod(time, animation.duration);
        else if (!entry->loop())
            time = std::min(time, animation.duration);
        pose = FigureMotion::Pose(action, time, animation.duration, StrikeTime(animation));
    }
    if (flashLeft_ > 0.0f) {
        // k falls from 1 to 0 as the flash runs out, so the knock back starts at 0.07 and eases
        // away.
        const float k = flashLeft_ / flashLength_;
        pose.offset.x -= 0.07f * k;
    }
    return pose;
}

FigureLook SkeletonInstance::Look(float facing) const {
    FigureLook look;
    pictureCache_ = pictureName();
    look.picture = pictureCache_;
    look.overlay = marks_;
    look.facing = facing;
    look.tint = figureColor_;
    // The hold tint multiplies the figure's own colour, so a faded figure stays faded while held.
    if (hold_)
        look.tint = {look.tint.r * hold_->r, look.tint.g * hold_->g, look.tint.b * hold_->b,
                     look.tint.a * hold_->a};
    look.flash = flashLeft_ > 0.0f ? flashLeft_ / flashLength_ : 0.0f;
    look.glow = glow_;
    return look;
}

std::string SkeletonInstance::Label() const {
    if (!skeleton_)
        return "(no skeleton)";
    std::string label = skeleton_->data().name();
    // "Character/Player/hero01/hero01" is shortened to "hero01", followed by the name of the
    // animation on track 0, if there is one.
    if (const std::size_t slash = label.rfind('/'); slash != std::string::npos)
        label = label.substr(slash + 1);
    if (TrackEntry* e = state_->GetCurrent(0))
        label += " " + e->animationName();
    return label;
}

void SkeletonAnimation::Load(std::string_view assetPath) {
    SetSkeletonDataAsset(SkeletonData::Load(assetPath));
    // Overwriting is needed here: an instance built from an earlier asset would otherwise stay.
    Initialize(true);
}

void SkeletonAnimation::Awake() {
    // Keeps an instance that Load or Initialize has already built, with its skin and running
    // animation.
    Initialize(false);
}

void SkeletonAnimation::Update() {
    Advance(unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
}

float SkeletonAnimation::facing() const {
    // The two mirrors cancel out: a negative skeleton scale on a negatively scaled object faces
    // right again.
    const float skeletonMirror = skeleton() && skeleton()->scaleX() < 0.0f ? -1.0f : 1.0f;
    return transform()->lossyScale().x < 0.0f ? -skeletonMirror : skeletonMirror;
}

Rect SkeletonAnimation::FigureBox(const Camera& camera) const {
    const Vector3 s = transform()->lossyScale();
    const Vector2 size = valid() ? skeleton()->data().size() : Vector2{1.0f, 1.5f};
    // The object's position is the middle of the figure's lower edge, so the centre is raised by
    // half the height. A figure 1.5 high at vertical scale 2 has its centre 1.5 units above the
    // position.
    return ScreenBox(camera, transform()->position() + Vector3{0.0f, size.y * 0.5f * std::fabs(s.y), 0.0f},
                     {size.x * s.x, size.y * s.y});
}

void SkeletonAnimation::LeaveFall(std::string_view animationName) {
    if (!valid() || !visible())
        return;
    const SkeletonAnimationData* animation = skeleton()->data().FindAnimation(animationName);
    // A missing animation or one of zero length still gives a visible fall of 0.8 seconds.
    const float seconds = animation && animation->duration > 0.0f ? animation->duration : 0.8f;
    GameObject* object = GameObject::Create("fall:" + pictureName(), nullptr);
    object->transform()->SetPosition(transform()->position());
    const Vector3 s = transform()->lossyScale();
    const Vector2 size = skeleton()->data().size();
    auto* fall = object->AddComponent<FigureFall>();
    // The fall receives the look, picture name and size as they are now, with mirrors taken out of
    // the size because the look already carries the facing.
    fall->Begin(Look(facing()), pictureName(), {size.x * std::fabs(s.x), size.y * std::fabs(s.y)}, seconds);
    fall->SetSortingOrder(sortingOrder());
}

void SkeletonAnimation::DrawWorld(RenderDevice& device, const Camera& camera) const {
    if (!valid())
        return;
    FigureLook look = Look(facing());
    const std::string label = Label();
    look.panelLabel = label;
    // The last argument is the zoom relative to 100 pixels per unit: 50 pixels per unit gives 0.5.
    FigurePainter::Draw(device, FigureBox(camera), look, CurrentPose(), camera.pixelsPerUnit() / 100.0f);
}

}  // namespace engine
