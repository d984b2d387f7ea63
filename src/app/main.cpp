// The game's executable: hands the command line to the engine's runner with the game's content, the
// window backend and the presentation options (--screenshot, --demo, --demo widgets); `sim-fight` runs the
// fixture fight, `play-stage` plays a stage, `check-content` checks the data set and `autoplay` plays a
// script through the screens instead.
#include "app/AutoplayCommand.h"
#include "app/CheckContentCommand.h"
#include "app/GameLinks.h"
#include "app/PlayStageCommand.h"
#include "battle/flow/SimFightCommand.h"
#include "core/WidgetDemo.h"
#include "engine/AppRunner.h"
#include "engine/render/PresentationOptions.h"
#ifdef KESTRAVA_HAS_WINDOW
#include "engine/sdl/SdlPlatform.h"
#endif

#include <algorithm>
#include <iostream>

// "--demo widgets" asks for the game's widget demo in place of the title; the pair is taken out before
// the engine reads its own --demo.
bool TakeWidgetDemo(std::vector<std::string>& args) {
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "--demo" && args[i + 1] == "widgets") {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return true;
        }
    }
    return false;
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    if (CheckContentCommand::Matches(args))
        return CheckContentCommand::Run(args, std::cout, std::cerr);
    SimFightCommand::WindowFactory openWindow;
#ifdef KESTRAVA_HAS_WINDOW
    openWindow = []() -> std::unique_ptr<engine::Platform> { return engine::SdlPlatform::Open(); };
#endif
    if (SimFightCommand::Matches(args))
        return SimFightCommand::Run(args, std::cout, std::cerr, openWindow);
    if (PlayStageCommand::Matches(args))
        return PlayStageCommand::Run(args, std::cout, std::cerr, openWindow);
    if (AutoplayCommand::Matches(args))
        return AutoplayCommand::Run(args, std::cout, std::cerr, openWindow);
    const bool widgetDemo = TakeWidgetDemo(args);
    std::string error;
    const auto presentation = engine::PresentationOptions::Extract(args, error);
    if (!presentation) {
        std::cerr << args.front() << ": " << error << "\n";
        return engine::AppRunner::kBadOptions;
    }
    engine::Platform* window = nullptr;
    // The composed game outlives the world: the world's last frames still save through it.
    std::unique_ptr<app::GameLinks> game;
    engine::AppRunner runner;
#ifdef KESTRAVA_HAS_WINDOW
    runner.SetWindowFactory([&window]() -> std::unique_ptr<engine::Platform> {
        auto platform = engine::SdlPlatform::Open();
        window = platform.get();
        return platform;
    });
#endif
    runner.SetContentRegistration([&](engine::World& world) {
        game = app::GameLinks::Compose();
        presentation->Install(world, window);
        if (widgetDemo)
            WidgetDemo::RegisterAsFirstScene();
    });
    const int status = runner.Main(args, std::cout, std::cerr);
    if (std::find(args.begin(), args.end(), "--help") != args.end())
        std::cout
            << engine::PresentationOptions::HelpText() << "  --demo widgets     show the game's widget demo\n"
            << "  sim-fight ...      run the fixture fight and print its outcome (sim-fight --help)\n"
            << "  play-stage ...     play a stage with a plain policy and print it (play-stage --help)\n"
            << "  check-content ...  check the data set of the content folder (check-content --help)\n"
            << "  autoplay ...       play a script on the game through its screens (autoplay --help)\n";
    return status;
}
