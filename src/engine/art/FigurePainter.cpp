// Figure drawing.
#include "engine/art/FigurePainter.h"

#include "engine/art/Pictures.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandInPainter.h"

#include <cmath>
#include <string>

namespace engine {

// Derives a picture name from a skeleton's path and draws one posed figure. Draw settles the size
// and placement first and then asks Pictures for the image. Without an image it fills the box with
// a named panel and stops, so the glow and flash appear just with a real picture. Otherwise it
// layers the glow, the picture and the flash in that order.
std::string FigurePainter::PictureOfSkeleton(std::string_view assetPath) {
    const std::size_t slash = assetPath.rfind('/');
    return "Skeleton/" +
           std::string(slash == std::string_view::npos ? assetPath : assetPath.substr(slash + 1));
}

void FigurePainter::Draw(RenderDevice& device, const Rect& box, const FigureLook& look,
                         const FigurePose& pose, float pixelScale) {
    if (box.width <= 0.0f || box.height <= 0.0f)
        return;
    Color tint = look.tint;
    // The glow and the flash take their alpha from this product too, so a dying figure fades with
    // all its layers together.
    tint.a *= pose.alpha;
    if (tint.a <= 0.0f)
        return;
    // The picture keeps its own proportions inside the box (a square for a unit), standing on its bottom.
    const PictureDescription* description = Pictures::Find(look.picture);
    const float aspect =
        description && description->size.y > 0 ? description->size.x / description->size.y : 1.0f;
    // Fits the width first and falls back to the height: an aspect of 2 in a 100 x 30 box gives
    // 100 x 50, which is too tall, so it becomes 60 x 30.
    float baseW = box.width, baseH = box.width / aspect;
    if (baseH > box.height) {
        baseH = box.height;
        baseW = baseH * aspect;
    }
    const float side = std::min(baseW, baseH);
    const float w = baseW * pose.scaleX, h = baseH * pose.scaleY;
    // Leaning toward the facing turns the picture clockwise when it looks right; it pivots on its feet.
    const float screenDegrees = -pose.degrees * look.facing;
    const float rad = screenDegrees * 3.14159265f / 180.0f;
    const float feetX = box.x + box.width * 0.5f + pose.offset.x * side * look.facing;
    const float feetY = box.y + pose.offset.y * side;
    // The centre moves along the leaning axis, half the scaled height from the feet, so the feet
    // stay put during a turn. With no turn it is at feetY + h / 2, as y grows upward here.
    const float cx = feetX - std::sin(rad) * h * 0.5f, cy = feetY + std::cos(rad) * h * 0.5f;
    const Rect r{cx - w * 0.5f, cy - h * 0.5f, w, h};

    // Asks for the size before the pose's scaling, so a breathing figure keeps requesting the same
    // image; the stretch is applied through r.
    auto picture = Pictures::Get(look.picture, baseW, baseH, look.overlay);
    if (!picture) {
        Pictures::NotePanel(look.picture);
        StandInPainter::Panel(device, box, Sprites::ColorFromName(look.picture), tint, look.panelLabel,
                              pixelScale);
        return;
    }
    if (pose.glow > 0.0f) {
        const float g = side * (1.3f + 0.3f * pose.glow);
        device.DrawImage(Pictures::SoftDot(), {cx - g * 0.5f, cy - g * 0.5f, g, g},
                         {look.glow.r, look.glow.g, look.glow.b, 0.85f * pose.glow * tint.a});
    }
    // Two reasons to mirror cancel out: a picture that faces left is drawn as it is when the
    // figure looks left, and mirrored when it looks right.
    const bool mirrored = (look.facing < 0.0f) != (description && description->facesLeft);
    device.DrawImageTurned(*picture, r, screenDegrees, mirrored, tint);
    if (look.flash > 0.0f) {
        if (auto white = Pictures::Silhouette(look.picture, baseW, baseH, look.overlay))
            device.DrawImageTurned(*white, r, screenDegrees, mirrored,
                                   {1, 1, 1, 0.85f * look.flash * tint.a * 0.75f});
    }
}

}  // namespace engine
