// Text measuring, best fit and drawing.
#include "engine/ui/Text.h"

#include "engine/RectTransform.h"
#include "engine/render/RenderDevice.h"

#include <cmath>

namespace engine {

// Measures text and draws it line by line from one shared layout path. Preferred sizes use the
// plain font size, while drawing goes through LayoutAt, which picks the effective size and scales
// it to pixels.
TextStyle Text::StyleAt(int size) const {
    TextStyle style;
    style.family = font_.family;
    style.pixelSize = size;
    style.lineSpacing = lineSpacing_;
    style.richText = richText_;
    return style;
}

float Text::WrapWidth() const {
    if (horizontal_ != HorizontalWrap::Wrap || !rectTransform())
        return 0.0f;
    // Zero stands for no wrapping, so an empty rectangle is given a width of 1 to keep wrapping
    // on.
    return std::max(rectTransform()->rect().width, 1.0f);
}

float Text::preferredWidth() const {
    return TextLayouter::Layout(text_, StyleAt(fontSize_)).width;
}

float Text::preferredHeight() const {
    return TextLayouter::Layout(text_, StyleAt(fontSize_), WrapWidth()).height;
}

int Text::EffectiveFontSize() const {
    if (!bestFit_ || !rectTransform())
        return fontSize_;
    const Rect r = rectTransform()->rect();
    // Goes from the largest size down and takes the first that fits, with a full layout per try.
    // The minimum is returned untested, so the text may still overflow at that size.
    for (int size = bestFitMax_; size > bestFitMin_; --size) {
        const TextLayout l = TextLayouter::Layout(text_, StyleAt(size), WrapWidth());
        if (l.height <= r.height + 0.01f && l.width <= r.width + 0.01f)
            return size;
    }
    return bestFitMin_;
}

TextLayout Text::LayoutAt(float scale) const {
    const int size = std::max(1, static_cast<int>(std::lround(EffectiveFontSize() * scale)));
    const float wrap = WrapWidth();
    // The wrap width grows with the font, so lines break at about the same words at any scale.
    return TextLayouter::Layout(text_, StyleAt(size), wrap > 0.0f ? wrap * scale : 0.0f);
}

void Text::Draw(const UiDrawContext& ctx) const {
    if (text_.empty())
        return;
    const Color color = DrawColor(ctx.alpha);
    if (color.a <= 0.0f)
        return;
    const TextLayout layout = LayoutAt(ctx.pixelScale);
    const Rect& r = ctx.screenRect;
    const int anchor = static_cast<int>(alignment_);
    // Relies on the order of TextAnchor: MiddleRight is 5, which gives column 2 and row 1.
    const int column = anchor % 3, row = anchor / 3;
    float top = r.yMax();
    // A 40 high text in a 100 high rectangle at y 0 starts at 70, leaving 30 above and below.
    if (row == 1)
        top = r.y + (r.height + layout.height) * 0.5f;
    if (row == 2)
        top = r.y + layout.height;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        const float lineTop = top - layout.lineHeight * static_cast<float>(i);
        // Stops at the first line that reaches more than half a pixel below the rectangle, but the
        // first line is drawn regardless.
        if (vertical_ == VerticalWrap::Truncate && lineTop - layout.lineHeight < r.y - 0.5f && i > 0)
            break;
        float x = r.x;
        if (column == 1)
            x = r.x + (r.width - line.width) * 0.5f;
        if (column == 2)
            x = r.xMax() - line.width;
        const float baseline = lineTop - layout.ascender;
        for (const TextRun& run : line.runs)
            ctx.device.DrawRun(run, layout.pixelSize, {x + run.x, baseline}, color);
    }
}

}  // namespace engine
