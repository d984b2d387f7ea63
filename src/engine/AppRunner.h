// Runs the game's executable: options, folders, random seed, backend choice, world, first scene, loop.
#pragma once

#include "engine/AppOptions.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Platform;
class World;

class AppRunner {
public:
    // Registers the game's scenes and templates in a new world.
    using ContentRegistration = std::function<void(World&)>;
    // Makes the window backend; null when there is none.
    using WindowFactory = std::function<std::unique_ptr<Platform>()>;

    // Exit codes.
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadOptions = 2;

    void SetContentRegistration(ContentRegistration registration) { registration_ = std::move(registration); }
    void SetWindowFactory(WindowFactory factory) { windowFactory_ = std::move(factory); }

    // The executable's whole run: --help prints the help (exit 0), a bad option prints the reason and
    // the help to err (exit 2); otherwise the world boots the Title scene (index 0) and runs until quit
    // or --frames frames.
    int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    int Main(int argc, char** argv, std::ostream& out, std::ostream& err);

    // Headless when asked, when there is no display, or when there is no window backend.
    static bool ChooseHeadless(const AppOptions& options, bool displayAvailable, bool windowAvailable);
    static bool DisplayAvailable();

    // Frames run by the last Main.
    int framesRun() const { return framesRun_; }
    const std::string& platformName() const { return platformName_; }

private:
    int Run(const AppOptions& options);
    // Deletes the temporary files interrupted writes left in the game's folders.
    static void RemoveLeftoverTemporaries();

    ContentRegistration registration_;
    WindowFactory windowFactory_;
    int framesRun_ = 0;
    std::string platformName_;
};

}  // namespace engine
