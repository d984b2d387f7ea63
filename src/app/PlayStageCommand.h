// The command `kestrava play-stage --stage N [--chapter C] [--difficulty D] [--type T] [--seed S]
// [--player FILE] [--json] [--window]`: plays one stage or dungeon with the plain deploy policy, a new
// player's tables and no ticket, and prints each round, the end, the rewards, the frames and the seconds.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Platform;
}

class PlayStageCommand {
public:
    static constexpr const char* name = "play-stage";
    using WindowFactory = std::function<std::unique_ptr<engine::Platform>()>;

    static bool Matches(const std::vector<std::string>& args);
    // Exit status 0 when the battle was played; 1 when it cannot be built (the reason on err); 2 for a bad
    // option.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const WindowFactory& window);
    static std::string HelpText(const std::string& program);
};
