// A UI text: string, font family, size, colour, alignment, wrapping, and its size measured from the
// font's real metrics (also headless).
#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

#include <string>

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A font by family name ("" is the default family, which falls back to CJK faces by itself).
struct Font {
    std::string family;
    bool operator==(const Font&) const = default;

    // The families of the game's languages (Debian's fonts-dejavu-core and fonts-noto-cjk).
    static Font Latin() { return {"DejaVu Sans"}; }
    static Font Korean() { return {"Noto Sans CJK KR"}; }
    static Font Japanese() { return {"Noto Sans CJK JP"}; }
    static Font TraditionalChinese() { return {"Noto Sans CJK TC"}; }
};

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrap { Wrap = 0, Overflow = 1 };
    enum class VerticalWrap { Truncate = 0, Overflow = 1 };

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const Font& font() const { return font_; }
    void SetFont(Font font) { font_ = std::move(font); }
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    HorizontalWrap horizontalOverflow() const { return horizontal_; }
    void SetHorizontalOverflow(HorizontalWrap wrap) { horizontal_ = wrap; }
    VerticalWrap verticalOverflow() const { return vertical_; }
    void SetVerticalOverflow(VerticalWrap wrap) { vertical_ = wrap; }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool value) { richText_ = value; }
    // Shrinks the size (down to the minimum) until the text fits its rectangle.
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value) { bestFit_ = value; }
    void SetBestFitRange(int minSize, int maxSize) {
        bestFitMin_ = minSize;
        bestFitMax_ = maxSize;
    }

    // Width of the text on one line per paragraph, and height when wrapped at the element's width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The size used to draw: the font size, or the best fit for the rectangle.
    int EffectiveFontSize() const;
    // Lines as drawn at the given pixel scale (canvas units when 1).
    TextLayout LayoutAt(float pixelScale) const;

    void Draw(const UiDrawContext& context) const override;

private:
    TextStyle StyleAt(int size) const;
    float WrapWidth() const;

    std::string text_;
    Font font_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    float lineSpacing_ = 1.0f;
    HorizontalWrap horizontal_ = HorizontalWrap::Wrap;
    VerticalWrap vertical_ = VerticalWrap::Truncate;
    bool richText_ = true;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
};

}  // namespace engine
