// The executable's run: options to a running world.
#include "engine/AppRunner.h"

#include "engine/Application.h"
#include "engine/FileArea.h"
#include "engine/GameLoop.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/headless/HeadlessPlatform.h"

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <random>

namespace engine {
namespace {

// Takes the command line to a finished run and an exit code. Main splits off the program name and
// answers bad options and help itself; otherwise Run sets up folders, random seed, backend and
// world, then hands over to the loop. The content and window callbacks must be set before Main,
// because Run uses them while starting up. A stop signal just asks the loop to end, so Run still
// leaves by its normal path.
extern "C" void OnStopSignal(int) {
    GameLoop::RequestStop();
}

}  // namespace

int AppRunner::Main(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::vector<std::string> args;
    for (int i = 0; i < argc; ++i)
        args.emplace_back(argv[i]);
    return Main(args, out, err);
}

int AppRunner::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::string program = args.empty() ? "kestrava" : args.front();
    // An empty list has no program name to skip, and begin() + 1 would step past its end.
    std::vector<std::string> rest(args.empty() ? args.begin() : args.begin() + 1, args.end());
    std::string error;
    std::optional<AppOptions> options = AppOptions::Parse(rest, error);
    if (!options) {
        err << program << ": " << error << "\n" << AppOptions::HelpText(program);
        return kBadOptions;
    }
    if (options->help) {
        out << AppOptions::HelpText(program);
        return kOk;
    }
    return Run(*options);
}

bool AppRunner::ChooseHeadless(const AppOptions& options, bool displayAvailable, bool windowAvailable) {
    return options.headless || !displayAvailable || !windowAvailable;
}

bool AppRunner::DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

// The game's own folders: the data folder, the config folder (when it is not inside the data folder)
// and the shared service folder.
void AppRunner::RemoveLeftoverTemporaries() {
    FileArea::RemoveLeftoverTemporaries(Paths::DataDir());
    // With data in /g, a config folder /g/config gives "config" and is skipped as already covered;
    // /c gives "../c" and is cleaned separately. An empty result means no relative path exists, so
    // it counts as outside.
    const auto config = Paths::ConfigDir().lexically_relative(Paths::DataDir());
    if (config.empty() || *config.begin() == "..")
        FileArea::RemoveLeftoverTemporaries(Paths::ConfigDir());
    if (Paths::ServiceDir())
        FileArea::RemoveLeftoverTemporaries(*Paths::ServiceDir());
}

int AppRunner::Run(const AppOptions& options) {
    if (options.dataDir)
        Paths::SetDataDir(*options.dataDir);
    if (options.contentDir)
        Paths::SetContentDir(*options.contentDir);
    if (options.serviceDir)
        Paths::SetServiceDir(std::filesystem::path(*options.serviceDir));
    // Must follow the folder options, or the clean-up would work on the default folders.
    RemoveLeftoverTemporaries();
    // Tests presence, not value, so --seed 0 is used as given.
    const std::uint32_t seed = options.seed ? *options.seed : std::random_device{}();
    Random::Seed(seed);

    std::unique_ptr<Platform> platform;
    if (!ChooseHeadless(options, DisplayAvailable(), static_cast<bool>(windowFactory_))) {
        platform = windowFactory_();
        if (!platform)
            Log::Warning("The window could not be opened; running headless");
    }
    // Covers both a headless choice and a window factory that returned null.
    if (!platform)
        platform = std::make_unique<HeadlessPlatform>();
    platformName_ = platform->name();
    Log::Info("Kestrava {} ({}, seed {})", Application::version(), platformName_, seed);

    // Declared after platform, so it is destroyed first, while the platform it was attached to
    // still exists.
    World world;
    platform->Attach(world);
    // Has to run before the scene load, which needs build index 0 to be registered.
    if (registration_)
        registration_(world);
    if (!SceneManager::LoadSceneNow(0)) {
        Log::Error("There is no Title scene (build index 0) to start with");
        return kFailed;
    }
    world.SendApplicationFocus(true);

    auto previousInt = std::signal(SIGINT, OnStopSignal);
    auto previousTerm = std::signal(SIGTERM, OnStopSignal);
    GameLoop loop(world, *platform);
    // -1 stands for no frame limit; the option itself cannot supply it, since the parser refuses a
    // minus sign.
    framesRun_ = loop.Run(options.frames.value_or(-1));
    std::signal(SIGINT, previousInt);
    std::signal(SIGTERM, previousTerm);
    return kOk;
}

}  // namespace engine
