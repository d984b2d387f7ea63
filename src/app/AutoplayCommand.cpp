// The autoplay command: options, the run's folder, and the kill variant's processes.
#include "app/AutoplayCommand.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/AutoplayPlayer.h"
#include "app/AutoplayScript.h"
#include "app/RunFolder.h"
#include "engine/Platform.h"
#include "engine/ToolCommand.h"

namespace {

using app::AutoplayPlayer;
using app::AutoplayScript;

// The command line after parsing. An empty optional means the option was not given, and each
// reader below has its own answer to that: standard input for the script, no file for the tables,
// no pictures for the screenshots.
struct Options {
    engine::ToolCommand::Common common{false, false, std::nullopt, "off"};
    std::optional<std::string> script;
    std::uint32_t seed = 1;
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshots;
    std::optional<std::string> tables;
    bool kills = false;
};

// Takes one option and answers whether it was accepted. False covers an unknown name, a missing
// value and a bad seed; only the seed case writes its own message here.
bool ReadOption(Options& options, const std::string& arg, const engine::ToolCommand::Value& value,
                std::string& error) {
    if (arg == "--kills") {
        options.kills = true;
        return true;
    }
    const bool known = arg == "--script" || arg == "--seed" || arg == "--data-dir" ||
                       arg == "--screenshots" || arg == "--tables";
    if (!known)
        return false;
    // The value is asked for only after the name is known, so an unknown option, or --kills, never
    // asks for one.
    const std::string* text = value();
    if (!text)
        return false;
    if (arg == "--seed") {
        if (engine::ToolCommand::ReadNumber(*text, options.seed))
            return true;
        error = "--seed needs a whole number from 0 to 4294967295, not \"" + *text + "\"";
        return false;
    }
    // The last branch stands for --screenshots because `known` has already ruled out other names.
    // A name added to `known` without a branch here would be stored as the screenshot folder. When
    // an option is repeated, the last value wins.
    std::optional<std::string>& target = arg == "--script"     ? options.script
                                         : arg == "--data-dir" ? options.dataDir
                                         : arg == "--tables"   ? options.tables
                                                               : options.screenshots;
    target = *text;
    return true;
}

// Without --script, standard input is read up to its end before parsing starts, so a script typed
// at a terminal plays nothing until the input is closed.
std::optional<AutoplayScript> LoadScript(const Options& options, std::string& error) {
    if (options.script)
        return AutoplayScript::Load(*options.script, error);
    std::ostringstream text;
    text << std::cin.rdbuf();
    return AutoplayScript::Parse(text.str(), "(standard input)", error);
}

// Must be called while the player still has its game running, since AccountTables gives an empty
// object once that is gone. With no --tables there is nothing to do, and that counts as success.
bool WriteTables(const AutoplayPlayer& player, const Options& options, std::ostream& err) {
    if (!options.tables)
        return true;
    std::ofstream file(*options.tables, std::ios::binary | std::ios::trunc);
    file << player.AccountTables().dump(2) << "\n";
    // A file that did not open leaves the stream failed and the write without effect, so this test
    // catches that case too.
    if (file)
        return true;
    err << *options.tables << ": cannot be written\n";
    return false;
}

AutoplayPlayer::Options PlayerOptions(const Options& options, engine::Platform* window) {
    AutoplayPlayer::Options play;
    play.seed = options.seed;
    if (options.screenshots)
        play.screenshots = std::filesystem::path(*options.screenshots);
    // The window is only lent to the player; Run owns it and keeps it alive until PlayPart has
    // returned.
    play.window = window;
    play.stopAtKills = options.kills;
    return play;
}

// Plays from `next` to the end or to a kill point; the command's exit status, or none at a kill point.
std::optional<int> PlayPart(const AutoplayScript& script, const Options& options, engine::Platform* window,
                            std::size_t& next, std::ostream& out, std::ostream& err) {
    AutoplayPlayer player(script, PlayerOptions(options, window), out, err);
    switch (player.Play(next)) {
        case AutoplayPlayer::Result::Done:
            // The tables are written before `player` goes out of scope, and failing to write them
            // turns a passed script into exit status 1.
            return WriteTables(player, options, err) ? 0 : 1;
        case AutoplayPlayer::Result::Failed:
            return 1;
        case AutoplayPlayer::Result::KillPoint:
            break;
    }
    return std::nullopt;
}

// Each part of the script between kill-and-restart steps is played by a game process of its own, killed
// (SIGKILL) where the script says; the next starts on the same folder and plays on.
int PlayWithKills(const AutoplayScript& script, const Options& options, std::ostream& out,
                  std::ostream& err) {
    // Index of the first step for the next game process. The parent changes it only from what a
    // child reports.
    std::size_t next = 0;
    for (;;) {
        int channel[2];
        if (::pipe(channel) != 0) {
            err << "autoplay: no pipe to the game process\n";
            return 1;
        }
        // Text still in the buffers would be copied into the child by fork and printed twice.
        out.flush();
        err.flush();
        const pid_t game = ::fork();
        if (game < 0) {
            err << "autoplay: the game process cannot be started\n";
            return 1;
        }
        if (game == 0) {
            ::close(channel[0]);
            // The child advances its own copy of `next`, which the parent cannot see; that is why
            // the position goes back through the pipe. The null window makes this mode headless.
            std::optional<int> status = PlayPart(script, options, nullptr, next, out, err);
            out.flush();
            err.flush();
            // _exit skips the destructors of objects copied from the parent, such as the run
            // folder's, which belong to the parent and are still needed by later parts.
            if (status)
                ::_exit(*status);
            // At the kill point: say where to go on, then wait for the kill.
            const std::uint64_t resume = next;
            // A fixed eight-byte value lets the reader tell a full report from an early end by its
            // size alone.
            if (::write(channel[1], &resume, sizeof resume) != sizeof resume)
                ::_exit(1);
            // pause returns after a handled signal, hence the loop: the child must stay until
            // SIGKILL comes.
            for (;;)
                ::pause();
        }
        ::close(channel[1]);
        // The parent has closed its own write end first, otherwise read would never see the end of
        // the pipe when the child exits without reporting. Read blocks until one of the two
        // happens: eight bytes mean a kill point, anything less means the child finished or died.
        std::uint64_t resume = 0;
        const bool atKill = ::read(channel[0], &resume, sizeof resume) == sizeof resume;
        ::close(channel[0]);
        if (atKill)
            ::kill(game, SIGKILL);
        // Waiting for the child collects its exit and makes sure it is gone before another one
        // starts on the same folder.
        int status = 0;
        ::waitpid(game, &status, 0);
        // Without a report the child's exit status becomes the command's; a child ended by a
        // signal counts as 1.
        if (!atKill)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
        out << "  killed the game process " << game << "; starting again\n";
        // Play has already stepped past the kill: with the kill at index 4 the report is 5, and
        // the next child starts there.
        next = static_cast<std::size_t>(resume);
    }
}

}  // namespace

// args[0] is the program, so the command word is args[1]; a call without arguments matches
// nothing.
bool AutoplayCommand::Matches(const std::vector<std::string>& args) {
    return args.size() > 1 && args[1] == name;
}

std::string AutoplayCommand::HelpText(const std::string& program) {
    return "Usage: " + program + " " + name +
           " [--script FILE] [--seed S] [--data-dir DIR] [--window] [--screenshots DIR] [--tables FILE] "
           "[--kills]\n"
           "  Plays a script on the game from its title, through the screen's own taps, drags and typing.\n"
           "  --script FILE      the script (default: read from standard input); see README.md\n"
           "  --seed S           seed of the shared random source (default 1); same script and seed, same "
           "game\n"
           "  --data-dir DIR     the game's data folder (default: a folder removed at the end)\n"
           "  --window           shows the game in a window while it plays (headless when none can be "
           "opened)\n"
           "  --screenshots DIR  writes the script's screenshots, and one of a failed step, to DIR\n"
           "  --tables FILE      writes the account's player tables at the end as JSON\n"
           "  --kills            plays each part between kill-and-restart steps in a game process of its "
           "own,\n"
           "                     killed there (SIGKILL) and started again on the same folder\n"
           "  --content-dir D    the game content folder\n"
           "  --log LEVEL        debug log level: trace, debug, info, warn, err, off (default)\n"
           "  Exit status: 0 every step passed, 1 a step failed (the step, the screen's texts and a "
           "screenshot\n"
           "  are printed), 2 bad option or a script line that does not read.\n";
}

int AutoplayCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                         const WindowFactory& window) {
    const std::string program = engine::ToolCommand::Program(args);
    std::string error;
    Options options;
    const bool parsed = engine::ToolCommand::ReadOptions(
        args, options.common,
        [&](const std::string& arg, const engine::ToolCommand::Value& value, std::string& failure) {
            return ReadOption(options, arg, value, failure);
        },
        error);
    // A status from Begin ends the command at once, before the script is read or the folder is set
    // up.
    if (std::optional<int> status = engine::ToolCommand::Begin(args, name, parsed, error, options.common,
                                                               HelpText(program), out, err))
        return *status;
    // Reading the script before creating the run folder lets an unreadable script end with 2 and
    // leave no folder behind.
    const std::optional<AutoplayScript> script = LoadScript(options, error);
    if (!script) {
        err << program << " " << name << ": " << error << "\n";
        return 2;
    }
    // Held in this scope so that it outlives the player and, with --kills, all the game processes
    // that share it.
    app::RunFolder folder(options.dataDir, "kestrava-autoplay-");
    // This branch comes before OpenWindow, so --window opens nothing together with --kills.
    if (options.kills)
        return PlayWithKills(*script, options, out, err);
    std::unique_ptr<engine::Platform> platform = engine::ToolCommand::OpenWindow(options.common, window);
    std::size_t next = 0;
    // Without stopAtKills the player restarts the game itself and does not answer KillPoint, so
    // the 1 is only a fallback.
    return PlayPart(*script, options, platform.get(), next, out, err).value_or(1);
}
