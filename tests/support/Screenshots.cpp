// Screenshots of screens under test.
#include "support/Screenshots.h"

#include "engine/art/Pictures.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FrameRenderer.h"

#include <unistd.h>

#include <cstdlib>

namespace testing_support {

std::filesystem::path ScreenshotPath(const std::string& fileName) {
    for (const char* variable : {"KESTRAVA_SCREENSHOTS", "KESTRAVA_SCREENSHOT_DIR", "KESTRAVA_DEMO_SCREENSHOTS"}) {
        // The first variable that is set and not empty wins, so an empty one counts as unset and
        // the search moves on.
        if (const char* folder = std::getenv(variable); folder && *folder) {
            std::filesystem::create_directories(folder);
            return std::filesystem::path(folder) / fileName;
        }
    }
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("kestrava_screens_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder / fileName;
}

std::set<std::string> PanelsDrawn(engine::World& world) {
    // The names gather in static state, so those left by earlier drawing must be cleared before
    // this frame is rendered.
    engine::Pictures::ClearPanelNames();
    engine::SoftwareRenderDevice device;
    engine::FrameRenderer::Render(world, device);
    return engine::Pictures::panelNames();
}

bool WriteScreenshot(engine::World& world, const std::filesystem::path& path) {
    // A new device for each call keeps the picture free of anything drawn for an earlier one.
    engine::SoftwareRenderDevice device;
    engine::FrameRenderer::Render(world, device);
    return device.SaveScreenshot(path);
}

}  // namespace testing_support
