// Presentation options of the executable.
#include "engine/render/PresentationOptions.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FrameRenderer.h"
#include "engine/ui/DemoScreen.h"

#include <charconv>
#include <memory>

namespace engine {

// Separates the presentation options from the command line and later applies them to a world.
// Extract moves what it recognises into the result and leaves the other arguments for the runner.
// Install chooses the demo scene or the fallback screen, then adds a frame hook if a screenshot
// was asked for.
std::optional<PresentationOptions> PresentationOptions::Extract(std::vector<std::string>& args,
                                                                std::string& error) {
    PresentationOptions out;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Index 0 is not matched as an option, so the program name stays in place for the runner.
        if (i > 0 && a == "--demo") {
            out.demo = true;
        } else if (i > 0 && a == "--screenshot") {
            // A following argument that starts with "--" counts as the next option, not as a file
            // name. The early return leaves args untouched.
            if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0) {
                error = "--screenshot needs a file name";
                return std::nullopt;
            }
            out.screenshot = args[++i];
        } else {
            // The frame number is only read here; both arguments still go to the runner. "app
            // --demo --frames 5" leaves "app --frames 5". A value that is not a positive number
            // keeps the default.
            if (i > 0 && a == "--frames" && i + 1 < args.size()) {
                int frames = 0;
                const std::string& v = args[i + 1];
                if (std::from_chars(v.data(), v.data() + v.size(), frames).ec == std::errc() && frames > 0)
                    out.screenshotFrame = frames;
            }
            rest.push_back(a);
        }
    }
    args = std::move(rest);
    return out;
}

std::string PresentationOptions::HelpText() {
    return "  --screenshot FILE  write a PNG of the screen after --frames N frames (default 30)\n"
           "  --demo             show the engine's demo screen\n";
}

void PresentationOptions::Install(World& world, Platform* window) const {
    if (demo)
        SceneManager::Register(0, "Title", [] { DemoScreen::Build(); });
    else
        DemoScreen::ShowWhenNothingElse(world);
    if (!screenshot)
        return;
    const std::filesystem::path path = *screenshot;
    const int frame = screenshotFrame;
    // The hook copies path and frame, so it does not depend on this options object. The world and
    // the window are not copied and must still exist when the hook runs.
    world.AddFrameHook([&world, window, path, frame] {
        // Testing for equality takes the picture at one frame count, not on each later frame.
        if (world.time().FrameCount() != frame)
            return;
        bool ok = false;
        if (window) {
            ok = window->Screenshot(path);
        } else {
            SoftwareRenderDevice device;
            FrameRenderer::Render(world, device);
            ok = device.SaveScreenshot(path);
        }
        if (ok)
            Log::Info("Screenshot written to {}", path.string());
    });
}

}  // namespace engine
