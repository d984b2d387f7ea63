// The UI skeleton view.
#include "engine/ui/SkeletonGraphic.h"

#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandInPainter.h"

namespace engine {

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
    StandInPainter::Panel(ctx.device, ctx.screenRect, Sprites::ColorFromName(skeleton()->data().name()),
                          DrawColor(ctx.alpha), Label(), ctx.pixelScale);
}

}  // namespace engine
