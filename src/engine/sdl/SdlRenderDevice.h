// The window's drawing device: rectangles with SDL_Renderer, text runs with SDL_ttf, screenshots read
// back from the renderer.
#pragma once

#include "engine/render/PixelImage.h"
#include "engine/render/RenderDevice.h"

#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlRenderDevice : public RenderDevice {
public:
    explicit SdlRenderDevice(SDL_Renderer* renderer);
    ~SdlRenderDevice() override;

    void BeginFrame(int width, int height, Color clear) override;
    void FillRect(const Rect& rect, Color color) override;
    void DrawRun(const TextRun& run, int pixelSize, Vector2 penStart, Color color) override;
    void DrawImage(const PixelImage& image, const Rect& rect, Color tint) override;
    void DrawImageTurned(const PixelImage& image, const Rect& rect, float degrees, bool flipX,
                         Color tint) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::filesystem::path& path) override;

    // The next EndFrame keeps a copy of the frame (for a screenshot) and, with present false, does not
    // show it.
    void CaptureNextFrame(bool present) {
        capture_ = true;
        presentCaptured_ = present;
    }
    bool hasCapture() const { return captured_.width() > 0; }

protected:
    void ApplyClip(const std::optional<Rect>& clip) override;

private:
    TTF_Font* FontFor(int face, int pixelSize);
    void DropTextCache();
    SDL_Texture* TextureOf(const PixelImage& image, Color tint);

    SDL_Renderer* renderer_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<std::tuple<int, int, std::string>, SDL_Texture*> texts_;
    // Textures of pictures by image serial (sprite pictures and painted stand-ins live as long as the
    // process; a serial is never reused, so a new image at an old address gets its own texture).
    std::map<std::uint64_t, SDL_Texture*> pictures_;
    // Turned and mirrored copies of pictures, by image serial, turn step and mirror: SDL's own turned
    // copy differs between its renderers, so the turn is made in software the same way everywhere.
    std::map<std::tuple<std::uint64_t, int, bool>, PixelImage> turned_;
    PixelImage captured_;
    bool capture_ = false;
    bool presentCaptured_ = true;
};

}  // namespace engine
