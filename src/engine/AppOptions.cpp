// Parsing of the executable's options.
#include "engine/AppOptions.h"

#include <charconv>
#include <limits>

namespace engine {
namespace {

// Turns the argument list into filled options or a reason for refusing it. One loop walks the
// arguments; an option that takes a value pulls in the next argument itself. Numbers go through
// one strict parser, and folders through a look-up that returns the field to fill. The first bad
// argument ends the parse, so a partly filled result does not reach the caller.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars accepts a minus for a signed type, so "-5" has to be turned away here or it would
    // become a frame count.
    if (text.empty() || text[0] == '-' || text[0] == '+')
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: "12a" reads 12 but stops before the end, while 4294967296 uses every
    // character but overflows a 32-bit seed and sets ec.
    return ec == std::errc() && ptr == end;
}

// Where the folder an option names goes; none for an option that names no folder.
std::optional<std::string>* FolderOption(AppOptions& options, const std::string& arg) {
    if (arg == "--data-dir")
        return &options.dataDir;
    if (arg == "--content-dir")
        return &options.contentDir;
    if (arg == "--service-dir")
        return &options.serviceDir;
    return nullptr;
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves the loop's own i: for "--frames 60" at 0 and 1 it leaves i at 1, and the loop goes
        // on at 2. The next argument is taken whatever it looks like, so "--frames --headless"
        // fails as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad option after --help still gives an error.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            int frames = 0;
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, frames)) {
                error = "--frames needs a whole number of frames, not \"" + v + "\"";
                return std::nullopt;
            }
            options.frames = frames;
        } else if (arg == "--seed") {
            std::uint32_t seed = 0;
            if (!value(v))
                return std::nullopt;
            if (!ParseNumber(v, seed)) {
                error = "--seed needs a number from 0 to " +
                        std::to_string(std::numeric_limits<std::uint32_t>::max()) + ", not \"" + v + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (std::optional<std::string>* folder = FolderOption(options, arg)) {
            if (!value(v))
                return std::nullopt;
            // An empty argument counts as a value above, so it needs its own refusal.
            if (v.empty()) {
                error = arg + " needs a folder";
                return std::nullopt;
            }
            *folder = v;
        } else {
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return options;
}

std::string AppOptions::HelpText(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Options:\n"
           "  --headless          run without a window (also when there is no display)\n"
           "  --frames N          run N frames, then exit\n"
           "  --seed N            seed of the random source (0 to 4294967295)\n"
           "  --data-dir DIR      folder for settings, saves and the local database\n"
           "  --content-dir DIR   folder of the game content (tables, texts, maps)\n"
           "  --service-dir DIR   folder of the embedded service's database, shared by the processes\n"
           "                      given the same folder (each data folder stays its own player)\n"
           "  --help              show this help\n";
}

}  // namespace engine
