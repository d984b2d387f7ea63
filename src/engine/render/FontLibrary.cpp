// Font look-up with fontconfig, glyph metrics and rendering with FreeType, cached per face and size.
#include "engine/render/FontLibrary.h"

#include "engine/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <optional>

namespace engine {

// Finds font files with fontconfig, opens them with FreeType and caches the faces, advances and
// glyph bitmaps. A family name leads to a chain of faces, FaceFor picks the first one that has the
// character, and the index it returns is then passed to Metrics, Advance or Glyph. That index is a
// position in faces_, which is only appended to, so it stays valid; -1 means no font and yields
// fixed metrics and no bitmap. A face holds one size at a time, so the size has to be set before a
// glyph is loaded.
struct FontLibrary::Face {
    FontFile file;
    FT_Face face = nullptr;
    int currentSize = 0;
};

// Faces tried in order for one requested family.
struct FontLibrary::Chain {
    // Indices into faces_, without duplicates.
    std::vector<int> faces;
};

namespace {

std::optional<FontFile> MatchFamily(FcConfig* config, std::string_view family) {
    // A string_view need not end in a zero byte, so a temporary string supplies one; it lives
    // until the call returns.
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    if (!pattern)
        return std::nullopt;
    // FcFontMatch expects both substitutions to have run: the first applies the configuration's
    // rules, such as aliases, and the second fills in defaults for what the pattern leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return std::nullopt;
    std::optional<FontFile> out;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The file name belongs to the match, so it is copied before the match is destroyed.
        out = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return out;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        Log::Error("Fonts: FreeType could not start; texts use fixed metrics");
        return;
    }
    library_ = lib;
    config_ = FcInitLoadConfigAndFonts();
    if (!config_)
        Log::Error("Fonts: fontconfig could not start; texts use fixed metrics");
}

FontLibrary::~FontLibrary() {
    // Faces go before the library, because FT_Done_FreeType also frees the faces still open and
    // closing them afterwards would touch freed memory.
    for (auto& f : faces_)
        if (f->face)
            FT_Done_Face(f->face);
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

// Returns the existing index when the same file and face index are already open, so families that
// resolve to one font share its face and cached glyphs. A file can hold several faces, hence both
// parts are compared. Returns -1 on failure.
int FontLibrary::LoadFace(const FontFile& file) {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->file.path == file.path && faces_[i]->file.index == file.index)
            return static_cast<int>(i);
    if (!library_)
        return -1;
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(library_), file.path.c_str(), file.index, &face) != 0) {
        Log::Warning("Fonts: cannot open {} (face {})", file.path, file.index);
        return -1;
    }
    auto entry = std::make_unique<Face>();
    entry->file = file;
    entry->face = face;
    faces_.push_back(std::move(entry));
    return static_cast<int>(faces_.size() - 1);
}

// Builds the chain for a family on first use: the family itself, then the default, then the CJK
// family. If all three resolve to the same face, the chain holds it once. An empty name starts at
// the default.
FontLibrary::Chain& FontLibrary::ChainFor(std::string_view family) {
    const std::string key(family);
    auto it = chains_.find(key);
    if (it != chains_.end())
        return *it->second;
    auto chain = std::make_unique<Chain>();
    std::vector<std::string_view> families;
    if (!family.empty())
        families.push_back(family);
    families.push_back(kDefaultFamily);
    families.push_back(kCjkFamily);
    for (std::string_view name : families) {
        if (auto file = config_ ? MatchFamily(static_cast<FcConfig*>(config_), name) : std::nullopt) {
            const int face = LoadFace(*file);
            if (face >= 0 && std::find(chain->faces.begin(), chain->faces.end(), face) == chain->faces.end())
                chain->faces.push_back(face);
        }
    }
    // The empty chain is stored as well, so this warning appears once per family name and the
    // search is not repeated.
    if (chain->faces.empty())
        Log::Warning("Fonts: no font found for \"{}\"; texts use fixed metrics", key);
    return *chains_.emplace(key, std::move(chain)).first->second;
}

int FontLibrary::FaceFor(std::string_view family, std::uint32_t codePoint) {
    Chain& chain = ChainFor(family);
    if (chain.faces.empty())
        return -1;
    for (int face : chain.faces)
        if (FT_Get_Char_Index(faces_[face]->face, codePoint) != 0)
            return face;
    // No face has the character, since index 0 means a missing glyph. The first face is used, so
    // its missing-glyph shape is what gets measured and drawn.
    return chain.faces.front();
}

const FontFile& FontLibrary::File(int face) const {
    static const FontFile none;
    return face >= 0 && face < static_cast<int>(faces_.size()) ? faces_[face]->file : none;
}

bool FontLibrary::HasFonts() {
    return !ChainFor("").faces.empty();
}

bool FontLibrary::SetSize(Face& face, int pixelSize) {
    if (face.currentSize == pixelSize)
        return true;
    if (FT_Set_Pixel_Sizes(face.face, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        return false;
    // Recorded only after FreeType accepted the size, so a failed attempt is not mistaken for the
    // current one.
    face.currentSize = pixelSize;
    return true;
}

// Proportions for when no font can be used: at 20 pixels the ascent is 16, the descent -4 and the
// line height 24.
FontMetrics FontLibrary::FallbackMetrics(int pixelSize) {
    const float s = static_cast<float>(pixelSize);
    return {s * 0.8f, -s * 0.2f, s * 1.2f};
}

FontMetrics FontLibrary::Metrics(int face, int pixelSize) {
    if (face < 0 || pixelSize <= 0 || !SetSize(*faces_[face], pixelSize))
        return FallbackMetrics(std::max(pixelSize, 0));
    // FreeType gives these in 64ths of a pixel, so 1184 means 18.5.
    const FT_Size_Metrics& m = faces_[face]->face->size->metrics;
    return {m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
}

// Packs the face into the top 8 bits, the size into the bits from 32 up and the code point into
// the low 32. Face 1, size 20 and code point 0x41 give 0x0100001400000041. Keys are distinct only
// for face indices below 256 and sizes below 65536.
std::uint64_t FontLibrary::GlyphKey(int face, int pixelSize, std::uint32_t codePoint) const {
    return (static_cast<std::uint64_t>(face & 0xff) << 56) |
           (static_cast<std::uint64_t>(pixelSize & 0xffff) << 32) | codePoint;
}

float FontLibrary::Advance(int face, int pixelSize, std::uint32_t codePoint) {
    // Without a face each character is 0.6 of the size wide, so 12 pixels at size 20.
    if (face < 0 || pixelSize <= 0)
        return pixelSize > 0 ? pixelSize * 0.6f : 0.0f;
    const std::uint64_t key = GlyphKey(face, pixelSize, codePoint);
    if (auto it = advances_.find(key); it != advances_.end())
        return it->second;
    float advance = 0.0f;
    Face& f = *faces_[face];
    // Loads the glyph without rendering it, which is enough for measuring text and leaves the
    // pixels to Glyph.
    if (SetSize(f, pixelSize) && FT_Load_Char(f.face, codePoint, FT_LOAD_DEFAULT) == 0)
        advance = f.face->glyph->advance.x / 64.0f;
    // A failed load is cached as 0 and not tried again.
    advances_.emplace(key, advance);
    return advance;
}

const GlyphBitmap* FontLibrary::Glyph(int face, int pixelSize, std::uint32_t codePoint) {
    if (face < 0 || pixelSize <= 0)
        return nullptr;
    const std::uint64_t key = GlyphKey(face, pixelSize, codePoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end())
        return &it->second;
    GlyphBitmap out;
    Face& f = *faces_[face];
    if (SetSize(f, pixelSize) && FT_Load_Char(f.face, codePoint, FT_LOAD_RENDER) == 0) {
        // The slot belongs to the face and the next load overwrites it, so everything needed is
        // copied out.
        const FT_GlyphSlot g = f.face->glyph;
        out.width = static_cast<int>(g->bitmap.width);
        out.height = static_cast<int>(g->bitmap.rows);
        out.left = g->bitmap_left;
        out.top = g->bitmap_top;
        out.advance = g->advance.x / 64.0f;
        out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
        // Rows in FreeType's bitmap are pitch bytes apart, which may be more than the width; the
        // copy is packed without gaps.
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<std::size_t>(y) * out.width + x] =
                    g->bitmap.buffer[y * g->bitmap.pitch + x];
    }
    // A glyph that failed to load is stored too, so the caller gets an empty bitmap rather than
    // null and the load is not repeated.
    return &glyphs_.emplace(key, std::move(out)).first->second;
}

bool FontLibrary::HasEmojiFont() {
    // -2 means not looked for yet, -1 that there is none, and other values are the face index.
    // Setting -1 before the search makes the search and its warning run once.
    if (emojiFace_ != -2)
        return emojiFace_ >= 0;
    emojiFace_ = -1;
    // fontconfig answers its nearest face for any family: only a face with colour glyphs will do.
    if (auto file = config_ ? MatchFamily(static_cast<FcConfig*>(config_), kEmojiFamily) : std::nullopt) {
        const int face = LoadFace(*file);
        if (face >= 0 && FT_HAS_COLOR(faces_[face]->face))
            emojiFace_ = face;
    }
    if (emojiFace_ < 0)
        Log::Warning("Fonts: no colour emoji font (\"{}\"); pictures draw with shapes and the text font only",
                     kEmojiFamily);
    return emojiFace_ >= 0;
}

const ColorGlyphBitmap* FontLibrary::EmojiGlyph(std::uint32_t codePoint) {
    // This call also sets emojiFace_, which is used as an index below.
    if (!HasEmojiFont())
        return nullptr;
    // A stored width of 0 marks a code point that gave no picture, which callers see as null.
    if (auto it = emojis_.find(codePoint); it != emojis_.end())
        return it->second.width > 0 ? &it->second : nullptr;
    ColorGlyphBitmap out;
    FT_Face face = faces_[emojiFace_]->face;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    // Bitmap colour fonts come in fixed strikes: the largest one is picked, pictures scale it down.
    bool sized = false;
    if (face->num_fixed_sizes > 0) {
        int best = 0;
        for (int i = 1; i < face->num_fixed_sizes; ++i)
            if (face->available_sizes[i].height > face->available_sizes[best].height)
                best = i;
        sized = FT_Select_Size(face, best) == 0;
    } else {
        // A scalable colour font has no strikes, so it is set to 128 pixels.
        sized = FT_Set_Pixel_Sizes(face, 0, 128) == 0;
    }
    // The size was changed without SetSize, so the record is reset. Metrics, Advance and Glyph
    // turn away sizes of 0 or less, so 0 matches no request and the next one sets its size again.
    faces_[emojiFace_]->currentSize = 0;
    // Strikes arrive as finished bitmaps; any other format has to be rendered first, and the order
    // of the conditions renders only those.
    if (index != 0 && sized && FT_Load_Glyph(face, index, FT_LOAD_COLOR) == 0 &&
        (face->glyph->format == FT_GLYPH_FORMAT_BITMAP ||
         FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0)) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        out.width = static_cast<int>(bitmap.width);
        out.height = static_cast<int>(bitmap.rows);
        // The new bytes are zero, so a pixel mode that neither branch below handles stays fully
        // transparent.
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        for (int y = 0; y < out.height; ++y) {
            const unsigned char* row = bitmap.buffer + y * bitmap.pitch;
            std::uint8_t* dst = out.rgba.data() + static_cast<std::size_t>(y) * out.width * 4;
            for (int x = 0; x < out.width; ++x, dst += 4) {
                if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
                    // Premultiplied BGRA to straight RGBA.
                    const unsigned a = row[x * 4 + 3];
                    // Divides the alpha back out, rounded to nearest: a value of 64 at alpha 128
                    // gives (16320 + 64) / 128 = 128. Zero alpha would divide by zero, so it gives
                    // 0, and the cap keeps a value above its alpha from wrapping.
                    const auto unpremultiply = [a](unsigned v) {
                        return static_cast<std::uint8_t>(a ? std::min(255u, (v * 255 + a / 2) / a) : 0);
                    };
                    dst[0] = unpremultiply(row[x * 4 + 2]);
                    dst[1] = unpremultiply(row[x * 4 + 1]);
                    dst[2] = unpremultiply(row[x * 4 + 0]);
                    dst[3] = static_cast<std::uint8_t>(a);
                } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                    // Grey bitmaps carry coverage only, so they become white with the coverage as
                    // alpha.
                    dst[0] = dst[1] = dst[2] = 255;
                    dst[3] = row[x];
                }
            }
        }
    }
    // Failures are stored as well, with width 0, so a code point is loaded only once.
    const auto& stored = emojis_.emplace(codePoint, std::move(out)).first->second;
    return stored.width > 0 ? &stored : nullptr;
}

}  // namespace engine

// fontconfig keeps a few bytes of its parsed configuration until exit; the leak checker of sanitized
// builds is told so, or every program that measures a text would fail its leak check.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer calls this function by name and reads one rule per line; it drops leaks whose
    // stack passes through the named library.
    return "leak:libfontconfig.so\n";
}
