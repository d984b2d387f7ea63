// The command-line options of the game's executable and their help text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;          // run this many frames, then exit
    std::optional<std::uint32_t> seed;  // seed of the shared random source
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> serviceDir;
    bool help = false;

    // The parsed options, or none (with the reason in error) for an unknown option, a missing value or
    // a value that is not a number in range.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string HelpText(const std::string& program);
};

}  // namespace engine
