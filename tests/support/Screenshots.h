// Screenshots of screens under test: drawn with the headless renderer, written to the folder named by
// KESTRAVA_SCREENSHOTS (or the older KESTRAVA_SCREENSHOT_DIR / KESTRAVA_DEMO_SCREENSHOTS; a screen's look can be checked by eye there) or to a temporary folder, and the
// names drawn as named panels on the way (a screen whose sprites all have pictures draws none).
#pragma once

#include "engine/World.h"

#include <filesystem>
#include <set>
#include <string>

namespace testing_support {

// Where a screenshot of that file name goes.
std::filesystem::path ScreenshotPath(const std::string& fileName);
// Draws one frame of the world; answers the sprite names it drew as named panels.
std::set<std::string> PanelsDrawn(engine::World& world);
// Draws one frame and writes it as a PNG; false when writing failed.
bool WriteScreenshot(engine::World& world, const std::filesystem::path& path);

}  // namespace testing_support
