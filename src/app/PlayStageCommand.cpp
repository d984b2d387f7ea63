// The play-stage command.
#include "app/PlayStageCommand.h"

#include <cstdint>
#include <optional>
#include <ostream>

#include "app/RunFolder.h"
#include "app/StagePlay.h"
#include "base/EnumNames.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/ToolCommand.h"

namespace {

// What the command line sets, with the defaults it starts from. stageGiven records that --stage
// was seen, because the stage number alone cannot show whether it was typed. Without dataDir the
// run uses a folder that is removed at the end.
struct Options {
    engine::ToolCommand::Common common{false, false, std::nullopt, "off"};
    app::StagePlay::Options play;
    bool stageGiven = false;
    bool json = false;
    std::optional<std::string> dataDir;
};

// An enumeration by member name or number, never its None.
template <typename E>
std::optional<E> ReadKind(const std::string& text) {
    // A member name is tried first and a number only when no name fits.
    std::optional<E> value = EnumNames::FromName<E>(text);
    int number = 0;
    if (!value && engine::ToolCommand::ReadNumber(text, number))
        value = static_cast<E>(number);
    // The cast above accepts any number, so the last test looks for a real member: a value whose
    // text is just its own number has no name. With no member 99, the input "99" becomes the value
    // 99, its text is "99" again, and it is refused. Zero is refused by the test before.
    if (!value || static_cast<int>(*value) == 0 ||
        EnumNames::ToString(*value) == std::to_string(static_cast<int>(*value)))
        return std::nullopt;
    return value;
}

// Returns false in two ways: with error untouched when the option is unknown or has no value, and
// with a text when the value is bad. The value is asked for only once the name is known.
bool ReadOption(Options& options, const std::string& arg, const engine::ToolCommand::Value& value,
                std::string& error) {
    if (arg == "--json") {
        options.json = true;
        return true;
    }
    const bool known = arg == "--stage" || arg == "--chapter" || arg == "--difficulty" || arg == "--type" ||
                       arg == "--seed" || arg == "--player" || arg == "--data-dir";
    if (!known)
        return false;
    const std::string* text = value();
    if (!text)
        return false;
    // For "--stage 0" the number is read, fails the test against 1 and gives the error with the
    // typed text. The target may then already hold the refused number, so the options must not be
    // used after a failure.
    auto positive = [&](int& target) {
        if (engine::ToolCommand::ReadNumber(*text, target) && target >= 1)
            return true;
        error = arg + " needs a whole number from 1, not \"" + *text + "\"";
        return false;
    };
    if (arg == "--stage") {
        options.stageGiven = true;
        return positive(options.play.stage);
    }
    if (arg == "--chapter")
        return positive(options.play.chapter);
    if (arg == "--difficulty") {
        std::optional<BattleType> type = ReadKind<BattleType>(*text);
        if (!type)
            error = "--difficulty needs Easy or Hard, not \"" + *text + "\"";
        options.play.difficulty = type.value_or(options.play.difficulty);
        return type.has_value();
    }
    if (arg == "--type") {
        std::optional<DungeonType> type = ReadKind<DungeonType>(*text);
        if (!type)
            error = "--type needs Stage, Gold, EXP_Hero or Artifact, not \"" + *text + "\"";
        options.play.type = type.value_or(options.play.type);
        return type.has_value();
    }
    if (arg == "--seed") {
        if (engine::ToolCommand::ReadNumber(*text, options.play.seed))
            return true;
        error = "--seed needs a whole number from 0 to 4294967295, not \"" + *text + "\"";
        return false;
    }
    // Only --player and --data-dir can get this far. An option newly added to the known names
    // needs its own branch above, or its text would end up in dataDir.
    if (arg == "--player")
        options.play.playerFile = *text;
    else
        options.dataDir = *text;
    return true;
}

// Reads all options first and only then applies the rules that join them. The chapter is cleared
// at the end, so "--chapter 3 --type Gold" and the reverse order both give chapter 0.
bool Parse(const std::vector<std::string>& args, Options& options, std::string& error) {
    const bool read = engine::ToolCommand::ReadOptions(
        args, options.common,
        [&](const std::string& arg, const engine::ToolCommand::Value& value, std::string& failure) {
            return ReadOption(options, arg, value, failure);
        },
        error);
    if (!read)
        return false;
    // A call for help is accepted without a stage.
    if (!options.common.help && !options.stageGiven) {
        error = "--stage is required";
        return false;
    }
    // Dungeons have no chapters.
    if (options.play.type != DungeonType::Stage)
        options.play.chapter = 0;
    return true;
}

}  // namespace

// The command's name is the second argument, after the program; the size test keeps a bare program
// call from reading past the end.
bool PlayStageCommand::Matches(const std::vector<std::string>& args) {
    return args.size() > 1 && args[1] == name;
}

// The defaults named here are plain text and must be changed together with those in the options.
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
    const std::string program = engine::ToolCommand::Program(args);
    std::string error;
    Options options;
    const bool parsed = Parse(args, options, error);
    // Begin gets the outcome of the parsing and returns a status when the command is to end here;
    // otherwise the run goes on.
    if (std::optional<int> status = engine::ToolCommand::Begin(args, name, parsed, error, options.common,
                                                               HelpText(program), out, err))
        return *status;
    // Made before the platform and the report, so it is destroyed after them and the folder
    // outlasts all that runs in it.
    app::RunFolder folder(options.dataDir, "kestrava-play-stage-");
    std::unique_ptr<engine::Platform> platform = engine::ToolCommand::OpenWindow(options.common, window);
    std::optional<app::StagePlay::Report> report = app::StagePlay::Run(options.play, error, platform.get());
    // No report means that the battle could not be built. The reason goes to err, so out carries
    // nothing but results.
    if (!report) {
        err << program << " " << name << ": " << error << "\n";
        return 1;
    }
    // The JSON text gets its line end here, while the plain text is printed as it comes.
    out << (options.json ? report->ToJson() + "\n" : report->ToText());
    return 0;
}
