// Image drawing: the sprite's stand-in panel with its name, tinted, filled when asked.
#include "engine/ui/Image.h"

#include "engine/RectTransform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/StandInPainter.h"

namespace engine {

// Sizes an image to its sprite and draws it. Draw first cuts the rectangle to the filled part,
// then fits the sprite's proportions into that, and paints a plain tinted rectangle when there is
// no sprite. Without a sprite or a rect transform the native size changes nothing.
void Image::SetNativeSize() {
    if (!sprite_ || !rectTransform())
        return;
    rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite_->size.x);
    rectTransform()->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite_->size.y);
}

Rect Image::FilledRect(const Rect& r) const {
    if (type_ != Type::Filled)
        return r;
    Rect out = r;
    if (fillMethod_ == FillMethod::Horizontal) {
        out.width = r.width * fillAmount_;
        // Keeps the right edge in place: 200 wide from x 0 at fill 0.25 becomes 50 wide from x
        // 150.
        if (fillOrigin_ == 1)
            out.x = r.xMax() - out.width;
    } else {
        // Radial fills are drawn as a vertical fill: the same share of the area shows.
        out.height = r.height * fillAmount_;
        if (fillOrigin_ == 1 && fillMethod_ == FillMethod::Vertical)
            out.y = r.yMax() - out.height;
    }
    return out;
}

void Image::Draw(const UiDrawContext& ctx) const {
    Rect r = FilledRect(ctx.screenRect);
    if (preserveAspect_ && sprite_ && sprite_->size.x > 0 && sprite_->size.y > 0) {
        const float aspect = sprite_->size.x / sprite_->size.y;
        // Too wide for the sprite, so the width shrinks and centres: 200 by 100 with aspect 1
        // becomes 100 wide, moved by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    // A fill amount of zero ends here.
    if (r.width <= 0.0f || r.height <= 0.0f)
        return;
    const Color tint = DrawColor(ctx.alpha);
    if (!sprite_) {
        ctx.device.FillRect(r, tint);
        return;
    }
    StandInPainter::Sprite(ctx.device, r, *sprite_, tint, ctx.pixelScale);
}

}  // namespace engine
