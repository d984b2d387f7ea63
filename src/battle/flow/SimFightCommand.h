// The command `kestrava sim-fight [--seed S] [--window] [--scenario FILE] [--content-dir DIR] [--log L]`:
// runs the fixture fight of content/config/sim_fight.json to its end and prints the outcome. The fight
// steps fixed frames in the window too, so a seed gives the same outcome headless and on screen.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Platform;
}

class SimFightCommand {
public:
    static constexpr const char* name = "sim-fight";
    // Makes the window backend; null when there is none.
    using WindowFactory = std::function<std::unique_ptr<engine::Platform>()>;

    // The command line names this command (its first argument after the program).
    static bool Matches(const std::vector<std::string>& args);
    // Exit status 0 with the outcome on out; 1 when the fight cannot be built; 2 for a bad option.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const WindowFactory& window);
    static std::string HelpText(const std::string& program);
};
