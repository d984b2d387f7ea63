// The sim-fight command.
#include "battle/flow/SimFightCommand.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>

#include "battle/flow/FightSimulation.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/ToolCommand.h"
#include "engine/World.h"
#include "engine/render/Camera.h"

namespace {

// Runs one described fight from the command line and prints its result. Run reads the arguments
// into these options, loads the scenario and picks a way to play it: RunInWindow when a window
// could be opened, the headless run otherwise. Both take the same scenario and seed. A failed step
// leaves its reason in a shared error string, which Run prints after the program and command name
// before returning 1.
struct Options {
    // The last value is the log level, the default that the help text names.
    engine::ToolCommand::Common common{false, false, std::nullopt, "err"};
    std::uint32_t seed = 1;
    std::optional<std::string> scenario;
    std::optional<std::string> screenshot;
};

// Frames into the fight at which --screenshot captures the window.
constexpr int screenshotFrame = 180;

// Handles only this command's own options. True means the option was taken; false with no failure
// text means it was not handled here, and a filled failure says why a value was refused.
bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
    return engine::ToolCommand::ReadOptions(
        args, options.common,
        [&](const std::string& arg, const engine::ToolCommand::Value& value, std::string& failure) {
            const bool text = arg == "--seed" || arg == "--scenario" || arg == "--screenshot";
            if (!text)
                return false;
            // The value is asked for only after the name is known to be one of the three.
            const std::string* given = value();
            if (!given)
                return false;
            if (arg == "--seed") {
                if (!engine::ToolCommand::ReadNumber(*given, options.seed)) {
                    // The upper bound is the largest std::uint32_t, 2^32 - 1, so this text has to
                    // follow the type of Options::seed.
                    failure = "--seed needs a whole number from 0 to 4294967295, not \"" + *given + "\"";
                    return false;
                }
            } else if (arg == "--scenario") {
                options.scenario = *given;
            } else {
                options.screenshot = *given;
            }
            return true;
        },
        error);
}

// The fight on screen: the same fixed steps as headless, each shown and paced by the window.
std::optional<FightSimulation::Outcome> RunInWindow(engine::Platform& platform,
                                                    const FightSimulation::Scenario& scenario,
                                                    const Options& options, std::string& error) {
    // Seeding comes before the world and the fight exist, so draws made while building already
    // follow the seed.
    engine::Random::Seed(options.seed);
    engine::World world;
    platform.Attach(world);
    world.SetRenderHook([&] { platform.Present(world); });
    // Declared after the world, so it is destroyed before it.
    FightSimulation fight(scenario);
    if (!fight.Build(error))
        return std::nullopt;
    engine::GameObject* view = engine::GameObject::Create("FightCamera", fight.root());
    view->transform()->SetPosition({0.0f, -1.5f, -10.0f});
    view->AddComponent<engine::Camera>()->SetOrthographicSize(7.5f);
    // This step lies between building and starting the fight and is not counted in frames.
    world.Step(engine::World::kFixedStep);
    if (!fight.Start()) {
        error = "a side has no unit to fight";
        return std::nullopt;
    }
    int frames = 0;
    // A quit request also ends the loop, so the result may be taken from a fight that is not
    // finished.
    while (!fight.Finished() && !engine::Application::isQuitRequested()) {
        platform.WaitForNextFrame(60);
        platform.PollEvents(world);
        // The step is the same length however long the frame really took. A slow machine slows the
        // picture but does not change the course of the fight.
        world.Step(engine::World::kFixedStep);
        // Frames are counted only when a screenshot is wanted. At 60 frames a second, frame 180 is
        // 3 seconds in; the equality holds once, and a fight that ends earlier writes no picture.
        if (options.screenshot && ++frames == screenshotFrame)
            platform.Screenshot(*options.screenshot);
    }
    FightSimulation::Outcome outcome = fight.Result();
    // The hook refers to the local world, so it is removed before the world goes.
    world.SetRenderHook(nullptr);
    return outcome;
}

}  // namespace

// The size is checked first because args[1] does not exist when the program is started without
// arguments.
bool SimFightCommand::Matches(const std::vector<std::string>& args) {
    return args.size() > 1 && args[1] == name;
}

// The defaults and the 3 seconds are written out by hand, so a change to Options or
// screenshotFrame must be repeated here.
std::string SimFightCommand::HelpText(const std::string& program) {
    return "Usage: " + program + " " + name +
           " [--seed S] [--window] [--scenario FILE] [--content-dir DIR] [--log LEVEL]\n"
           "  Runs the fixture fight to its end and prints the winner, time, hits and survivors.\n"
           "  --seed S         seed of the shared random source (default 1); same seed, same outcome\n"
           "  --window         shows the fight in a window (headless when none can be opened)\n"
           "  --scenario FILE  the fight description (default content/config/sim_fight.json)\n"
           "  --content-dir D  the game content folder\n"
           "  --screenshot F   with --window: writes the window 3 seconds into the fight as a PNG\n"
           "  --log LEVEL      debug log level: trace, debug, info, warn, err (default), off\n";
}

int SimFightCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         const WindowFactory& window) {
    const std::string program = engine::ToolCommand::Program(args);
    std::string error;
    Options options;
    const bool parsed = Parse(args, options, error);
    // The parse result is handed on instead of being acted on here. A returned status ends the
    // command at once; no status means the run goes on.
    if (std::optional<int> status = engine::ToolCommand::Begin(args, name, parsed, error, options.common,
                                                               HelpText(program), out, err))
        return *status;
    const std::filesystem::path file = options.scenario ? std::filesystem::path(*options.scenario)
                                                        : FightSimulation::Scenario::DefaultPath();
    std::optional<FightSimulation::Scenario> scenario = FightSimulation::Scenario::Load(file, error);
    if (!scenario) {
        err << program << " " << name << ": " << error << "\n";
        return 1;
    }
    std::unique_ptr<engine::Platform> platform = engine::ToolCommand::OpenWindow(options.common, window);
    // A null platform is not an error: the fight then runs headless. Either way an empty outcome
    // means that error holds the reason.
    std::optional<FightSimulation::Outcome> outcome =
        platform ? RunInWindow(*platform, *scenario, options, error)
                 : FightSimulation::RunHeadless(*scenario, options.seed, error);
    if (!outcome) {
        err << program << " " << name << ": " << error << "\n";
        return 1;
    }
    // The seed is printed even when it is the default, so the run can be repeated from its output.
    out << "seed: " << options.seed << "\n" << outcome->ToText();
    return 0;
}
