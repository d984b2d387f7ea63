// The command `kestrava autoplay [--script FILE] [--seed S] [--data-dir DIR] [--window] [--screenshots DIR]
// [--tables FILE] [--kills]`: the scripted player plays a script on the real game, from its title.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Platform;
}

class AutoplayCommand {
public:
    static constexpr const char* name = "autoplay";
    using WindowFactory = std::function<std::unique_ptr<engine::Platform>()>;

    static bool Matches(const std::vector<std::string>& args);
    // Exit status 0 when every step passed, 1 at the first failed step, 2 for a bad option or a script
    // that does not read.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const WindowFactory& window);
    static std::string HelpText(const std::string& program);
};
