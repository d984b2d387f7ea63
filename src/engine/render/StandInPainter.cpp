// Stand-in panels and their labels.
#include "engine/render/StandInPainter.h"

#include "engine/art/Pictures.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

// Draws a sprite or a named picture into a screen rectangle, falling back step by step to a
// coloured panel with the name on it. A loaded image comes first, then the picture made from the
// name's description, and only when both are missing is the name noted and Panel called. Panel
// paints fill, rim and label in that order, since later parts cover earlier ones. No state is kept
// between calls, so the fallback is chosen anew on each draw.
void StandInPainter::Panel(RenderDevice& device, const Rect& r, Color base, Color tint,
                           std::string_view label, float pixelScale) {
    const Color fill{base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a};
    device.FillRect(r, fill);
    // The rim is 4% of the shorter side but at least one pixel: a 100 by 50 panel gets 2 pixels, a
    // 10 by 10 panel gets 1.
    const float edge = std::max(1.0f, std::min(r.width, r.height) * 0.04f);
    const Color rim{fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, fill.a};
    device.FillRect({r.x, r.y, r.width, edge}, rim);
    device.FillRect({r.x, r.yMax() - edge, r.width, edge}, rim);
    device.FillRect({r.x, r.y, edge, r.height}, rim);
    device.FillRect({r.xMax() - edge, r.y, edge, r.height}, rim);
    // The name runs along the bottom edge, small, so a caption drawn over the panel stays readable.
    const int size = static_cast<int>(std::min(12.0f * std::max(pixelScale, 0.5f), r.height * 0.3f));
    // At pixelScale 1 a panel 100 high gets 12 pixel text, while one 20 high would get 6 and so
    // stays without a label.
    if (size >= 7 && r.width >= size * 2 && !label.empty()) {
        const Rect strip{r.x + edge, r.y + edge, r.width - 2 * edge, size * 1.4f};
        // The label's alpha follows the tint, so it fades together with the panel.
        Label(device, strip, label, size, {1.0f, 1.0f, 1.0f, 0.6f * tint.a});
    }
}

void StandInPainter::Sprite(RenderDevice& device, const Rect& rect, const struct Sprite& sprite, Color tint,
                            float pixelScale) {
    SpriteTurned(device, rect, sprite, 0.0f, false, tint, pixelScale);
}

void StandInPainter::SpriteTurned(RenderDevice& device, const Rect& rect, const struct Sprite& sprite,
                                  float degrees, bool flipX, Color tint, float pixelScale) {
    if (sprite.image) {
        device.DrawImageTurned(*sprite.image, rect, degrees, flipX, tint);
        return;
    }
    // The picture is asked for at the rectangle's own size, so the size on screen has to be known
    // before this call.
    if (auto picture = Pictures::Get(sprite.name, rect.width, rect.height)) {
        device.DrawImageTurned(*picture, rect, degrees, flipX, tint);
        return;
    }
    Pictures::NotePanel(sprite.name);
    Panel(device, rect, sprite.standInColor, tint, sprite.name, pixelScale);
}

void StandInPainter::Picture(RenderDevice& device, const Rect& rect, std::string_view name, Color tint,
                             float pixelScale) {
    if (auto picture = Pictures::Get(name, rect.width, rect.height)) {
        device.DrawImage(*picture, rect, tint);
        return;
    }
    Pictures::NotePanel(name);
    Panel(device, rect, Sprites::ColorFromName(name), tint, name, pixelScale);
}

void StandInPainter::Label(RenderDevice& device, const Rect& r, std::string_view text, int pixelSize,
                           Color color) {
    TextStyle style;
    style.pixelSize = pixelSize;
    // Names are shown as written: with rich text on, a part that looks like a tag would vanish
    // from the label.
    style.richText = false;
    // Without a maximum width only a line feed starts a new line, and only the first line is drawn
    // below.
    const TextLayout layout = TextLayouter::Layout(text, style);
    if (layout.lines.empty())
        return;
    // The return above comes before this push, so each PushClip is matched by the PopClip at the
    // end.
    device.PushClip(r);
    const TextLine& line = layout.lines.front();
    // A line wider than the rectangle starts left of it and is cut equally on both sides: 140 in
    // 100 starts 20 pixels to the left.
    const float x = r.x + (r.width - line.width) * 0.5f;
    // y grows upwards here. The line box is centred and the baseline lies above its bottom by the
    // part of the line height the ascender leaves: height 30, line height 20 and ascender 15 put
    // it 10 above r.y.
    const float baseline =
        r.y + (r.height - layout.lineHeight) * 0.5f + (layout.lineHeight - layout.ascender);
    for (const TextRun& run : line.runs)
        device.DrawRun(run, layout.pixelSize, {x + run.x, baseline}, color);
    device.PopClip();
}

}  // namespace engine
