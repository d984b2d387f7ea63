// The executable's presentation options: --screenshot FILE (written after --frames N frames, else after
// 30) and --demo (the engine's demo screen in place of the first scene).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Platform;
class World;

struct PresentationOptions {
    static constexpr int kDefaultScreenshotFrame = 30;

    std::optional<std::filesystem::path> screenshot;
    int screenshotFrame = kDefaultScreenshotFrame;
    bool demo = false;

    // Takes these options out of the command line (the rest goes to the runner); none, with the reason,
    // when --screenshot lacks its file.
    static std::optional<PresentationOptions> Extract(std::vector<std::string>& args, std::string& error);
    static std::string HelpText();
    // Puts the demo and the screenshot into a new world; window: the window backend when one runs
    // (it draws the screenshot), else the frame is drawn headless.
    void Install(World& world, Platform* window) const;
};

}  // namespace engine
