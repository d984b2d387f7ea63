// The window backend: an SDL2 window of phone proportions (540 x 960, resizable), the mouse as one
// finger, Escape as the back key, frames drawn with SDL_Renderer and paced to the target frame rate.
#pragma once

#include "engine/Platform.h"

#include <memory>

namespace engine {

class SdlPlatform : public Platform {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // The window, or null (logged) when SDL video cannot open one (no display).
    static std::unique_ptr<SdlPlatform> Open(int width = kDefaultWidth, int height = kDefaultHeight);
    ~SdlPlatform() override;

    std::string name() const override { return "window"; }
    void Attach(World& world) override;
    void PollEvents(World& world) override;
    void Present(World& world) override;
    // Draws the current state of the world once more without showing it and writes it.
    bool Screenshot(const std::filesystem::path& path) override;
    double Now() override;
    float WaitForNextFrame(int targetFrameRate) override;

private:
    struct State;
    explicit SdlPlatform(std::unique_ptr<State> state);
    void UpdateScreenSize();

    std::unique_ptr<State> state_;
};

}  // namespace engine
