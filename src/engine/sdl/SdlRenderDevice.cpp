// SDL_Renderer drawing, SDL_ttf text, and read-back for screenshots.
#include "engine/sdl/SdlRenderDevice.h"

#include "engine/Log.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PngWriter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

namespace engine {

namespace {
// Draws the engine's rectangles, text runs and pictures with a borrowed SDL_Renderer. The engine's
// y axis starts at the bottom and SDL's at the top, so drawing and clipping flip y with the height
// stored by BeginFrame, which must come first. Fonts, text textures, picture textures and turned
// copies are cached, and textures are coloured only when drawn. EndFrame takes a requested capture
// before showing the frame, and SaveScreenshot writes it.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f));
}
}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Log::Error("SDL_ttf: {}", TTF_GetError());
    // Affects filled rectangles only; textures carry their own blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Must run while the renderer still exists, because the textures belong to it.
SdlRenderDevice::~SdlRenderDevice() {
    DropTextCache();
    for (auto& [_, texture] : pictures_)
        if (texture)
            SDL_DestroyTexture(texture);
    for (auto& [_, font] : fonts_)
        TTF_CloseFont(font);
}

void SdlRenderDevice::DropTextCache() {
    for (auto& [_, texture] : texts_)
        SDL_DestroyTexture(texture);
    texts_.clear();
}

void SdlRenderDevice::BeginFrame(int width, int height, Color clear) {
    width_ = width;
    height_ = height;
    // Clips left from the previous frame must not cut into this one.
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::ApplyClip(const std::optional<Rect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // With a height of 960, a clip at y = 100 and 50 high has yMax 150, so its top in SDL is 810.
    SDL_Rect r{static_cast<int>(std::lround(clip->x)), static_cast<int>(std::lround(height_ - clip->yMax())),
               static_cast<int>(std::lround(clip->width)), static_cast<int>(std::lround(clip->height))};
    // An empty clip is still passed as a rectangle, since a null one would turn clipping off.
    if (r.w <= 0 || r.h <= 0)
        r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderDevice::FillRect(const Rect& rect, Color color) {
    if (color.a <= 0.0f)
        return;
    SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    const SDL_FRect r{rect.x, static_cast<float>(height_) - rect.yMax(), rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &r);
}

// The cache owns the font. A failed open is stored as null too, so it is tried and logged once for
// each face and size.
TTF_Font* SdlRenderDevice::FontFor(int face, int pixelSize) {
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second;
    const FontFile& file = FontLibrary::Instance().File(face);
    TTF_Font* font =
        file.path.empty() ? nullptr : TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (!font && !file.path.empty())
        Log::Warning("SDL_ttf cannot open {}: {}", file.path, TTF_GetError());
    fonts_[key] = font;
    return font;
}

void SdlRenderDevice::DrawRun(const TextRun& run, int pixelSize, Vector2 pen, Color color) {
    if (run.face < 0 || pixelSize <= 0 || run.codePoints.empty())
        return;
    TTF_Font* font = FontFor(run.face, pixelSize);
    if (!font)
        return;
    const std::string utf8 = TextLayouter::Encode(run.codePoints);
    const auto key = std::make_tuple(run.face, pixelSize, utf8);
    SDL_Texture* texture = nullptr;
    if (auto it = texts_.find(key); it != texts_.end()) {
        texture = it->second;
    } else {
        // The whole cache is dropped before the new texture is made, so the one about to be drawn
        // is never among those destroyed.
        if (texts_.size() > 1024)
            DropTextCache();
        // Rendered in white so that the colour mod below can give any colour. A text's outline and
        // fill thus share one texture.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface)
            return;
        texture = SDL_CreateTextureFromSurface(renderer_, surface);
        SDL_FreeSurface(surface);
        if (!texture)
            return;
        texts_[key] = texture;
    }
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(color.a));
    // The pen marks the baseline, while SDL wants the top edge: with height 960, pen y 100 and
    // ascent 20 the top is 840.
    const SDL_FRect dst{pen.x, static_cast<float>(height_) - pen.y - static_cast<float>(TTF_FontAscent(font)),
                        static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

SDL_Texture* SdlRenderDevice::TextureOf(const PixelImage& image, Color tint) {
    // A reference into the map, so creating the texture also fills the cache. After a failure the
    // entry stays null and the next call tries again.
    SDL_Texture*& texture = pictures_[image.serial()];
    if (!texture) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                    image.width(), image.height());
        if (!texture)
            return nullptr;
        SDL_UpdateTexture(texture, nullptr, image.pixels().data(), image.width() * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // Set on every call, because draws of the same picture share the texture and its last tint
    // would otherwise remain.
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(tint.a));
    return texture;
}

void SdlRenderDevice::DrawImage(const PixelImage& image, const Rect& rect, Color tint) {
    SDL_Texture* texture = TextureOf(image, tint);
    if (!texture)
        return;
    const SDL_FRect dst{rect.x, static_cast<float>(height_) - rect.yMax(), rect.width, rect.height};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void SdlRenderDevice::DrawImageTurned(const PixelImage& image, const Rect& rect, float degrees, bool flipX,
                                      Color tint) {
    constexpr int kStep = 3;  // degrees per cached turn
    // Rounds to the nearest step of 3 degrees, 0 to 119 after the wrap: -10 degrees gives -3, then
    // 117, which stands for 351.
    int step = static_cast<int>(std::lround(degrees / kStep)) % (360 / kStep);
    if (step < 0)
        step += 360 / kStep;
    if (step == 0 && !flipX) {
        DrawImage(image, rect, tint);
        return;
    }
    if (image.width() <= 0 || image.height() <= 0)
        return;
    const auto key = std::make_tuple(image.serial(), step, flipX);
    auto it = turned_.find(key);
    if (it == turned_.end()) {
        if (turned_.size() > 4096) {
            // The copies' textures sit in pictures_ under the copies' own serials. They must go
            // first, as the serials are lost once turned_ is cleared.
            for (auto& [k, copy] : turned_)
                if (auto t = pictures_.find(copy.serial()); t != pictures_.end()) {
                    SDL_DestroyTexture(t->second);
                    pictures_.erase(t);
                }
            turned_.clear();
        }
        it = turned_.emplace(key, image.Turned(static_cast<float>(step * kStep), flipX)).first;
    }
    const PixelImage& copy = it->second;
    // The scale comes from the unturned image, so the picture keeps its size when the copy has
    // other dimensions. For a 100-pixel image in a 50-wide rectangle, a 140-pixel copy is drawn 70
    // wide and starts 10 to the left, sharing the centre.
    const float sx = rect.width / static_cast<float>(image.width());
    const float sy = rect.height / static_cast<float>(image.height());
    const float w = copy.width() * sx, h = copy.height() * sy;
    DrawImage(copy, {rect.x + rect.width * 0.5f - w * 0.5f, rect.y + rect.height * 0.5f - h * 0.5f, w, h},
              tint);
}

void SdlRenderDevice::EndFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    bool present = true;
    if (capture_) {
        // A request holds for one frame only.
        capture_ = false;
        present = presentCaptured_;
        captured_.Resize(width_, height_);
        // Read before presenting, as SDL does not promise the back buffer's contents afterwards.
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, captured_.pixels().data(),
                                 width_ * 4) != 0) {
            Log::Error("Screenshot read-back failed: {}", SDL_GetError());
            // Drops the pixels so that hasCapture reports false and SaveScreenshot refuses to
            // write.
            captured_.Resize(0, 0);
        }
    }
    if (present)
        SDL_RenderPresent(renderer_);
}

bool SdlRenderDevice::SaveScreenshot(const std::filesystem::path& path) {
    if (!hasCapture()) {
        Log::Error("No screenshot {}: no frame was captured", path.string());
        return false;
    }
    return PngWriter::Write(path, captured_);
}

}  // namespace engine
