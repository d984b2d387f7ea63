// Breaks a text into lines and font runs from the font's real metrics: the measure a Text reports and
// the runs a backend draws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextStyle {
    std::string family;  // "" is the default family
    int pixelSize = 14;
    float lineSpacing = 1.0f;  // multiplies the font's line height
    bool richText = true;      // markup tags (<color=..>, <b>, <size=..> ...) are not drawn
};

// A piece of one line drawn with one face; x is from the line's start.
struct TextRun {
    int face = -1;
    float x = 0.0f;
    float width = 0.0f;
    std::vector<std::uint32_t> codePoints;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // lines x line height
    float lineHeight = 0.0f;
    float ascender = 0.0f;
    int pixelSize = 0;
};

class TextLayouter {
public:
    // Lays out the text; with maxWidth > 0 lines wrap at spaces (and between CJK characters), a word
    // wider than the line breaks between characters.
    static TextLayout Layout(std::string_view text, const TextStyle& style, float maxWidth = 0.0f);
    // Code points of a UTF-8 text (a broken byte counts as U+FFFD).
    static std::vector<std::uint32_t> Decode(std::string_view utf8);
    static std::string Encode(const std::vector<std::uint32_t>& codePoints);
    // The text without its markup tags.
    static std::string StripMarkup(std::string_view text);
};

}  // namespace engine
