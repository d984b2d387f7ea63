// The fonts of the game's languages, found through fontconfig and read with FreeType: glyph advances,
// line metrics and glyph coverage bitmaps, the same headless and in the window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Line metrics of a face at a pixel size, in pixels.
struct FontMetrics {
    float ascender = 0.0f;
    float descender = 0.0f;  // negative: below the baseline
    float lineHeight = 0.0f;
};

// A rendered glyph: its coverage bitmap and where it sits relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int left = 0;  // from the pen to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    float advance = 0.0f;
    std::vector<std::uint8_t> coverage;
};

// A colour glyph (an emoji) at the font's own bitmap size: straight RGBA rows, top to bottom.
struct ColorGlyphBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// One font file (a collection file holds several faces; index picks one).
struct FontFile {
    std::string path;
    int index = 0;
};

class FontLibrary {
public:
    // The families tried in this order for a character the requested family lacks: Latin first, then the
    // CJK family that covers Korean, Japanese and Traditional Chinese.
    static constexpr std::string_view kDefaultFamily = "DejaVu Sans";
    static constexpr std::string_view kCjkFamily = "Noto Sans CJK KR";
    // The colour emoji family the picture stand-ins draw their glyphs with.
    static constexpr std::string_view kEmojiFamily = "Noto Color Emoji";

    static FontLibrary& Instance();
    ~FontLibrary();

    // The face that draws the code point for a family ("" is the default family); -1 when no font was
    // found at all (then the fixed fallback metrics below are used).
    int FaceFor(std::string_view family, std::uint32_t codePoint);
    const FontFile& File(int face) const;
    FontMetrics Metrics(int face, int pixelSize);
    float Advance(int face, int pixelSize, std::uint32_t codePoint);
    // Null for a face of -1 or a glyph that cannot be rendered.
    const GlyphBitmap* Glyph(int face, int pixelSize, std::uint32_t codePoint);
    // True when fontconfig found at least the default family.
    bool HasFonts();
    // True when the colour emoji font is installed (looked for once; its absence logged once).
    bool HasEmojiFont();
    // Acts as if the emoji font were not installed (true) or looks for it again (false): how a machine
    // without it draws, for tests.
    void SetEmojiFontMissing(bool missing) {
        emojiFace_ = missing ? -1 : -2;
        emojis_.clear();
    }
    // The colour glyph of a code point from the emoji font; null without the font or the glyph.
    const ColorGlyphBitmap* EmojiGlyph(std::uint32_t codePoint);

    // Metrics used when no font file exists: a monospace box of 0.6 x the size.
    static FontMetrics FallbackMetrics(int pixelSize);

private:
    FontLibrary();
    struct Face;
    struct Chain;
    int LoadFace(const FontFile& file);
    Chain& ChainFor(std::string_view family);
    bool SetSize(Face& face, int pixelSize);
    std::uint64_t GlyphKey(int face, int pixelSize, std::uint32_t codePoint) const;

    void* library_ = nullptr;  // FT_Library
    void* config_ = nullptr;   // FcConfig
    std::vector<std::unique_ptr<Face>> faces_;
    std::unordered_map<std::string, std::unique_ptr<Chain>> chains_;
    std::unordered_map<std::uint64_t, GlyphBitmap> glyphs_;
    std::unordered_map<std::uint64_t, float> advances_;
    int emojiFace_ = -2;  // -2 not looked for yet, -1 missing
    std::unordered_map<std::uint32_t, ColorGlyphBitmap> emojis_;
};

}  // namespace engine
