// The play-stage command.
#include "app/PlayStageCommand.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

#include "app/StagePlay.h"
#include "base/EnumNames.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Platform.h"
#include "engine/Settings.h"

namespace {

struct Options {
    app::StagePlay::Options play;
    bool stageGiven = false;
    bool json = false;
    bool window = false;
    bool help = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::string logLevel = "off";
};

template <typename T>
bool ReadNumber(const std::string& text, T& target) {
    const auto [end, failed] = std::from_chars(text.data(), text.data() + text.size(), target);
    return failed == std::errc() && end == text.data() + text.size();
}

// An enumeration by member name (or number), never None.
template <typename E>
std::optional<E> ReadKind(const std::string& text) {
    std::optional<E> value = EnumNames::FromName<E>(text);
    int number = 0;
    if (!value && ReadNumber(text, number))
        value = static_cast<E>(number);
    if (!value || EnumNames::ToString(*value) == std::to_string(static_cast<int>(*value)) ||
        static_cast<int>(*value) == 0)
        return std::nullopt;
    return value;
}

std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        auto positive = [&](int& target) {
            const std::string* text = value();
            if (!text)
                return false;
            if (!ReadNumber(*text, target) || target < 1) {
                error = arg + " needs a whole number from 1, not \"" + *text + "\"";
                return false;
            }
            return true;
        };
        if (arg == "--help") {
            options.help = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--stage") {
            if (!positive(options.play.stage))
                return std::nullopt;
            options.stageGiven = true;
        } else if (arg == "--chapter") {
            if (!positive(options.play.chapter))
                return std::nullopt;
        } else if (arg == "--difficulty") {
            const std::string* text = value();
            std::optional<BattleType> type = text ? ReadKind<BattleType>(*text) : std::nullopt;
            if (!type) {
                if (text)
                    error = "--difficulty needs Easy or Hard, not \"" + *text + "\"";
                return std::nullopt;
            }
            options.play.difficulty = *type;
        } else if (arg == "--type") {
            const std::string* text = value();
            std::optional<DungeonType> type = text ? ReadKind<DungeonType>(*text) : std::nullopt;
            if (!type) {
                if (text)
                    error = "--type needs Stage, Gold, EXP_Hero or Artifact, not \"" + *text + "\"";
                return std::nullopt;
            }
            options.play.type = *type;
        } else if (arg == "--seed") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            if (!ReadNumber(*text, options.play.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + *text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--player") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            options.play.playerFile = *text;
        } else if (arg == "--data-dir") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            options.dataDir = *text;
        } else if (arg == "--content-dir") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            options.contentDir = *text;
        } else if (arg == "--log") {
            const std::string* text = value();
            if (!text)
                return std::nullopt;
            options.logLevel = *text;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (!options.help && !options.stageGiven) {
        error = "--stage is required";
        return std::nullopt;
    }
    // Dungeons have no chapters.
    if (options.play.type != DungeonType::Stage)
        options.play.chapter = 0;
    return options;
}

// A folder of its own for the run's settings and files, removed at the end, unless one is given.
class RunFolder {
public:
    explicit RunFolder(const std::optional<std::string>& given) {
        if (given) {
            path_ = *given;
        } else {
            path_ = std::filesystem::temp_directory_path() /
                    ("kestrava-play-stage-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path_);
            owned_ = true;
        }
        std::filesystem::create_directories(path_);
        engine::Paths::SetDataDir(path_);
        engine::Settings::Reload();
    }
    ~RunFolder() {
        if (!owned_)
            return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

}  // namespace

bool PlayStageCommand::Matches(const std::vector<std::string>& args) {
    return args.size() > 1 && args[1] == name;
}

std::string PlayStageCommand::HelpText(const std::string& program) {
    return "Usage: " + program + " " + name +
           " --stage N [--chapter C] [--difficulty D] [--type T] [--seed S] [--player FILE] [--json] "
           "[--window]\n"
           "  Plays one stage or dungeon with a plain policy (summon while silver allows, merge equal "
           "pairs,\n"
           "  fill the field from the bench, fight) and prints each round, the end and the rewards.\n"
           "  --stage N         the stage, or the dungeon's level\n"
           "  --chapter C       the chapter of a stage (default 1)\n"
           "  --difficulty D    Easy (default) or Hard\n"
           "  --type T          Stage (default), Gold, EXP_Hero or Artifact\n"
           "  --seed S          seed of the shared random source (default 1); same seed, same battle\n"
           "  --player FILE     a JSON object of player tables by name (their stored rows); others start "
           "new\n"
           "  --json            prints one JSON object\n"
           "  --window          shows the battle in a window (headless when none can be opened)\n"
           "  --data-dir DIR    keeps the run's settings and resume file in DIR (default: a folder removed\n"
           "                    at the end)\n"
           "  --content-dir D   the game content folder\n"
           "  --log LEVEL       debug log level: trace, debug, info, warn, err, off (default)\n"
           "  Exit status: 0 played, 1 cannot be built (with the reason), 2 bad option.\n";
}

int PlayStageCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                          const WindowFactory& window) {
    const std::string program = args.empty() ? "kestrava" : args.front();
    std::string error;
    std::optional<Options> options = Parse(args, error);
    if (!options) {
        err << program << " " << name << ": " << error << "\n" << HelpText(program);
        return 2;
    }
    if (options->help) {
        out << HelpText(program);
        return 0;
    }
    if (options->contentDir)
        engine::Paths::SetContentDir(*options->contentDir);
    engine::Log::SetLevel(options->logLevel);
    RunFolder folder(options->dataDir);
    std::unique_ptr<engine::Platform> platform;
    if (options->window) {
        platform = window ? window() : nullptr;
        if (!platform)
            engine::Log::Warning("The window could not be opened; the battle runs headless");
    }
    std::optional<app::StagePlay::Report> report = app::StagePlay::Run(options->play, error, platform.get());
    if (!report) {
        err << program << " " << name << ": " << error << "\n";
        return 1;
    }
    out << (options->json ? report->ToJson() + "\n" : report->ToText());
    return 0;
}
