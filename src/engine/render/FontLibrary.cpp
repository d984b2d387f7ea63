// Font look-up with fontconfig, glyph metrics and rendering with FreeType, cached per face and size.
#include "engine/render/FontLibrary.h"

#include "engine/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <optional>

namespace engine {

struct FontLibrary::Face {
    FontFile file;
    FT_Face face = nullptr;
    int currentSize = 0;
};

// Faces tried in order for one requested family.
struct FontLibrary::Chain {
    std::vector<int> faces;
};

namespace {

std::optional<FontFile> MatchFamily(FcConfig* config, std::string_view family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(std::string(family).c_str()));
    if (!pattern)
        return std::nullopt;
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
    for (auto& f : faces_)
        if (f->face)
            FT_Done_Face(f->face);
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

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
    face.currentSize = pixelSize;
    return true;
}

FontMetrics FontLibrary::FallbackMetrics(int pixelSize) {
    const float s = static_cast<float>(pixelSize);
    return {s * 0.8f, -s * 0.2f, s * 1.2f};
}

FontMetrics FontLibrary::Metrics(int face, int pixelSize) {
    if (face < 0 || pixelSize <= 0 || !SetSize(*faces_[face], pixelSize))
        return FallbackMetrics(std::max(pixelSize, 0));
    const FT_Size_Metrics& m = faces_[face]->face->size->metrics;
    return {m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
}

std::uint64_t FontLibrary::GlyphKey(int face, int pixelSize, std::uint32_t codePoint) const {
    return (static_cast<std::uint64_t>(face & 0xff) << 56) |
           (static_cast<std::uint64_t>(pixelSize & 0xffff) << 32) | codePoint;
}

float FontLibrary::Advance(int face, int pixelSize, std::uint32_t codePoint) {
    if (face < 0 || pixelSize <= 0)
        return pixelSize > 0 ? pixelSize * 0.6f : 0.0f;
    const std::uint64_t key = GlyphKey(face, pixelSize, codePoint);
    if (auto it = advances_.find(key); it != advances_.end())
        return it->second;
    float advance = 0.0f;
    Face& f = *faces_[face];
    if (SetSize(f, pixelSize) && FT_Load_Char(f.face, codePoint, FT_LOAD_DEFAULT) == 0)
        advance = f.face->glyph->advance.x / 64.0f;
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
        const FT_GlyphSlot g = f.face->glyph;
        out.width = static_cast<int>(g->bitmap.width);
        out.height = static_cast<int>(g->bitmap.rows);
        out.left = g->bitmap_left;
        out.top = g->bitmap_top;
        out.advance = g->advance.x / 64.0f;
        out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x)
                out.coverage[static_cast<std::size_t>(y) * out.width + x] =
                    g->bitmap.buffer[y * g->bitmap.pitch + x];
    }
    return &glyphs_.emplace(key, std::move(out)).first->second;
}

}  // namespace engine

// fontconfig keeps a few bytes of its parsed configuration until exit; the leak checker of sanitized
// builds is told so, or every program that measures a text would fail its leak check.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
