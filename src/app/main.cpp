// The game's executable: hands the command line to the engine's runner with the game's content, the
// window backend and the presentation options (--screenshot, --demo).
#include "app/GameContent.h"
#include "engine/AppRunner.h"
#include "engine/render/PresentationOptions.h"
#ifdef KESTRAVA_HAS_WINDOW
#include "engine/sdl/SdlPlatform.h"
#endif

#include <algorithm>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    std::string error;
    const auto presentation = engine::PresentationOptions::Extract(args, error);
    if (!presentation) {
        std::cerr << args.front() << ": " << error << "\n";
        return engine::AppRunner::kBadOptions;
    }
    engine::Platform* window = nullptr;
    engine::AppRunner runner;
#ifdef KESTRAVA_HAS_WINDOW
    runner.SetWindowFactory([&window]() -> std::unique_ptr<engine::Platform> {
        auto platform = engine::SdlPlatform::Open();
        window = platform.get();
        return platform;
    });
#endif
    runner.SetContentRegistration([&](engine::World& world) {
        app::RegisterGameContent(world);
        presentation->Install(world, window);
    });
    const int status = runner.Main(args, std::cout, std::cerr);
    if (std::find(args.begin(), args.end(), "--help") != args.end())
        std::cout << engine::PresentationOptions::HelpText();
    return status;
}
