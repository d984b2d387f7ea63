// World texts.
#include "engine/render/WorldText.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

// Draws one line of outlined text centred on the object's position. Restart stores the start time,
// and DrawWorld derives both rise and fade from the time since then, so no state changes from
// frame to frame.
void WorldText::Restart() {
    shownAt_ = Time::time();
}

void WorldText::DrawWorld(RenderDevice& device, const Camera& camera) const {
    if (text_.empty())
        return;
    Vector3 at = transform()->position();
    float alpha = 1.0f;
    if (riseSeconds_ > 0.0f) {
        const float p = Mathf::Clamp01((Time::time() - shownAt_) / riseSeconds_);
        // The rise slows towards its end: at p = 0.5 the text has already covered 0.75 of the
        // distance.
        at.y += riseDistance_ * (1.0f - (1.0f - p) * (1.0f - p));
        alpha = p < 0.66f ? 1.0f : 1.0f - (p - 0.66f) / 0.34f;
    }
    if (alpha <= 0.0f)
        return;
    TextStyle style;
    style.richText = false;
    style.pixelSize = std::max(6, static_cast<int>(height_ * camera.pixelsPerUnit()));
    const TextLayout layout = TextLayouter::Layout(text_, style);
    if (layout.lines.empty())
        return;
    const Vector3 screen = camera.WorldToScreenPoint(at);
    const TextLine& line = layout.lines.front();
    const float x = screen.x - line.width * 0.5f;
    // Screen y grows upwards, so the baseline lies one ascender below the line's top edge, which
    // centres the line on the point.
    const float baseline = screen.y - (layout.ascender - layout.lineHeight * 0.5f);
    const float ring = std::max(1.0f, layout.pixelSize / 12.0f);
    const Color outline{outline_.r, outline_.g, outline_.b, outline_.a * alpha};
    const Color fill{color_.r, color_.g, color_.b, color_.a * alpha};
    // Eight shifted copies form the outline; the fill comes last so that it covers their middle.
    for (const TextRun& run : line.runs) {
        for (int oy = -1; oy <= 1; ++oy)
            for (int ox = -1; ox <= 1; ++ox)
                if (ox != 0 || oy != 0)
                    device.DrawRun(run, layout.pixelSize, {x + run.x + ox * ring, baseline + oy * ring},
                                   outline);
        device.DrawRun(run, layout.pixelSize, {x + run.x, baseline}, fill);
    }
}

}  // namespace engine
