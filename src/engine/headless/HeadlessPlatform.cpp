// Headless backend: fixed clock, fixed screen, optional offscreen presenter.
#include "engine/headless/HeadlessPlatform.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace engine {

// Runs the engine without a window, with drawing and capture left to optional hooks. Time moves
// only in WaitForNextFrame, so Now() stays constant within a frame.
void HeadlessPlatform::Attach(World&) {
    Screen::SetSize(width_, height_);
    Screen::SetDpi(dpi_);
}

void HeadlessPlatform::Present(World& world) {
    ++presented_;
    if (present_)
        present_(world);
}

bool HeadlessPlatform::Screenshot(const std::filesystem::path& path) {
    if (screenshot_)
        return screenshot_(path);
    Log::Warning("No screenshot {}: the headless backend draws nothing", path.string());
    return false;
}

// Neither sleeps nor heeds the requested rate; 60 calls advance the clock by about one second.
float HeadlessPlatform::WaitForNextFrame(int) {
    clock_ += kStep;
    return kStep;
}

}  // namespace engine
