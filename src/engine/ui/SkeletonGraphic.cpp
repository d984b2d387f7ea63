// The UI skeleton view.
#include "engine/ui/SkeletonGraphic.h"

#include "engine/Time.h"
#include "engine/art/FigurePainter.h"

namespace engine {

// Loads a skeleton asset, advances it each frame by scaled or unscaled time, and draws its current
// pose as a figure.
void SkeletonGraphic::Load(std::string_view assetPath) {
    SetSkeletonDataAsset(SkeletonData::Load(assetPath));
    Initialize(true);
}

void SkeletonGraphic::Awake() {
    Initialize(false);
}

void SkeletonGraphic::Update() {
    Advance(unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void SkeletonGraphic::Draw(const UiDrawContext& ctx) const {
    if (!valid())
        return;
    // Only the sign of the scale counts here: -2 and -0.5 both give -1, a mirrored figure.
    FigureLook look = Look(skeleton()->scaleX() < 0.0f ? -1.0f : 1.0f);
    const Color tint = DrawColor(ctx.alpha);
    // Tints multiply per channel, so two alphas of 0.5 draw at 0.25.
    look.tint = {look.tint.r * tint.r, look.tint.g * tint.g, look.tint.b * tint.b, look.tint.a * tint.a};
    const std::string label = Label();
    look.panelLabel = label;
    FigurePainter::Draw(ctx.device, ctx.screenRect, look, CurrentPose(), ctx.pixelScale);
}

}  // namespace engine
