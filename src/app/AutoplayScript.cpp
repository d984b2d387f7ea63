// Reading a scripted player's script.
#include "app/AutoplayScript.h"

#include <fstream>
#include <sstream>

#include "base/GridLocation.h"
#include "engine/ToolCommand.h"

namespace app {

namespace {

using Kind = AutoplayScript::Kind;
using Step = AutoplayScript::Step;
using Target = AutoplayScript::Target;

// Splits at whitespace of every kind, so repeated blanks, tabs and the "\r" of a Windows line
// ending leave no trace. A word taken by >> has at least one character; a blank line gives an
// empty list.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The line after its first `count` words, without the blanks around it.
std::string RestAfter(const std::string& line, std::size_t count) {
    // Walks over one word per round: to its first character, then to the blank behind it. With
    // count 2, "type Name a  b" leaves `at` on the blank before "a". A line that ends within those
    // words gives an empty text.
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos)
            return {};
    }
    const std::size_t begin = line.find_first_not_of(" \t", at);
    // The "\r" is trimmed here because std::getline leaves it on the lines of a file with Windows
    // line endings.
    const std::size_t end = line.find_last_not_of(" \t\r");
    return begin == std::string::npos ? std::string() : line.substr(begin, end - begin + 1);
}

// Takes the number only from 1 up, so "0" fails just as a word that is no number does. The message
// names the word; the caller adds the file and line.
bool ReadFrames(const std::string& word, int& frames, std::string& error) {
    if (engine::ToolCommand::ReadNumber(word, frames) && frames >= 1)
        return true;
    error = "a frame count is a whole number from 1, not \"" + word + "\"";
    return false;
}

// "1d", "2h", "30m" or "10s": a whole number from 1 and its unit.
bool ReadDuration(const std::string& word, double& seconds, std::string& error) {
    int amount = 0;
    const char unit = word.empty() ? '\0' : word.back();
    // An empty word or an unknown unit gives 0 here, and the check below then stops before substr,
    // where size() - 1 would wrap round for an empty word. "30m" has 60 per unit and the number
    // "30", which makes 1800 seconds.
    const double perUnit = unit == 'd'   ? 86400.0
                           : unit == 'h' ? 3600.0
                           : unit == 'm' ? 60.0
                           : unit == 's' ? 1.0
                                         : 0.0;
    if (perUnit > 0 && engine::ToolCommand::ReadNumber(word.substr(0, word.size() - 1), amount) &&
        amount >= 1) {
        seconds = amount * perUnit;
        return true;
    }
    error = "a duration is a whole number from 1 with d, h, m or s (\"1d\", \"30m\"), not \"" + word + "\"";
    return false;
}

// A drag's end from the words at `at`: `cell NAME`, `bench NAME` or NAME; moves `at` past it.
bool ReadTarget(const std::vector<std::string>& words, std::size_t& at, Target& target, std::string& error) {
    if (at >= words.size()) {
        error = "drag needs a start and an end";
        return false;
    }
    const std::string& word = words[at++];
    // The two words are reserved: an element named exactly "cell" or "bench" cannot be given by
    // its bare name, only within a path.
    if (word != "cell" && word != "bench") {
        target = {Target::Place::Element, word};
        return true;
    }
    if (at >= words.size()) {
        error = word + " needs a cell name (\"B4\")";
        return false;
    }
    const std::string& cell = words[at++];
    const std::optional<GridLocation> location = GridLocation::Parse(cell);
    // Both coordinates count from 1. There is no upper limit here, so a name that reads well can
    // still lie outside the battle's field or bench.
    if (!location || location->x < 1 || location->y < 1) {
        error =
            "\"" + cell + "\" is no cell name: capital letters for the row, digits for the column (\"B4\")";
        return false;
    }
    // The target keeps the cell's name as written; the parsed location serves only for the check
    // above.
    target = {word == "cell" ? Target::Place::FieldCell : Target::Place::BenchCell, cell};
    return true;
}

// The counts include the verb itself, so "tap NAME" is exactly 2. Steps that end in free text pass
// words.size() as `most`, which lifts the upper limit and leaves only the lower one.
bool ExpectWords(const std::vector<std::string>& words, std::size_t least, std::size_t most,
                 const char* usage, std::string& error) {
    if (words.size() >= least && words.size() <= most)
        return true;
    error = std::string("usage: ") + usage;
    return false;
}

// One step from the words of a line that is not blank; false with the reason.
bool ReadStep(const std::string& line, const std::vector<std::string>& words, Step& step,
              std::string& error) {
    // The list must not be empty; Parse skips blank lines before it calls this. A failed read may
    // leave the step half filled, which does no harm as Parse then drops the whole script.
    const std::string& verb = words.front();
    if (verb == "tap") {
        step.kind = Kind::Tap;
        if (!ExpectWords(words, 2, 2, "tap NAME", error))
            return false;
        step.name = words[1];
        return true;
    }
    if (verb == "tap-if-shown" || verb == "wait-for") {
        const bool ifShown = verb == "tap-if-shown";
        step.kind = ifShown ? Kind::TapIfShown : Kind::WaitFor;
        if (!ExpectWords(words, 2, 3, ifShown ? "tap-if-shown NAME [FRAMES]" : "wait-for NAME [FRAMES]",
                         error))
            return false;
        step.name = words[1];
        // The default goes in first, so a step without the third word keeps it and one with a
        // FRAMES word overwrites it.
        step.frames = ifShown ? AutoplayScript::kDefaultShownFrames : AutoplayScript::kDefaultWaitFrames;
        return words.size() < 3 || ReadFrames(words[2], step.frames, error);
    }
    if (verb == "drag") {
        step.kind = Kind::Drag;
        // Both reads share `at`, since an end takes one word or two. "drag cell B4 Ok" moves it
        // from 1 to 3 and then to 4, the number of words; anything left over after that is a usage
        // error.
        std::size_t at = 1;
        if (!ReadTarget(words, at, step.from, error) || !ReadTarget(words, at, step.to, error))
            return false;
        if (at == words.size())
            return true;
        error = "usage: drag FROM TO (a name, cell B4 or bench A2 each)";
        return false;
    }
    if (verb == "type") {
        step.kind = Kind::Type;
        if (!ExpectWords(words, 3, words.size(), "type NAME TEXT", error))
            return false;
        step.name = words[1];
        // Cut from the line and not joined from the words, so the blanks inside the text stay as
        // written: "type Name a  b" types "a  b" with both blanks.
        step.text = RestAfter(line, 2);
        return true;
    }
    if (verb == "wait") {
        step.kind = Kind::Wait;
        return ExpectWords(words, 2, 2, "wait FRAMES", error) && ReadFrames(words[1], step.frames, error);
    }
    if (verb == "expect-text") {
        step.kind = Kind::ExpectText;
        step.frames = AutoplayScript::kExpectTextFrames;
        // Filled before the word count is checked; for a bare "expect-text" the check below fails
        // and the step is dropped.
        step.text = RestAfter(line, 1);
        return ExpectWords(words, 2, words.size(), "expect-text TEXT", error);
    }
    if (verb == "advance-clock") {
        step.kind = Kind::AdvanceClock;
        return ExpectWords(words, 2, 2, "advance-clock 1d|2h|30m|10s", error) &&
               ReadDuration(words[1], step.seconds, error);
    }
    if (verb == "kill-and-restart") {
        step.kind = Kind::KillAndRestart;
        return ExpectWords(words, 1, 1, "kill-and-restart", error);
    }
    if (verb == "screenshot") {
        step.kind = Kind::Screenshot;
        if (!ExpectWords(words, 2, 2, "screenshot NAME", error))
            return false;
        step.name = words[1];
        // The name becomes NAME.png in the screenshot folder, so separators and the two dot names
        // are refused to keep the file in that folder.
        if (step.name.find_first_of("/\\") == std::string::npos && step.name != "." && step.name != "..")
            return true;
        error = "a screenshot's name is a file name without folders, not \"" + step.name + "\"";
        return false;
    }
    error = "unknown step \"" + verb + "\"";
    return false;
}

}  // namespace

// Reads line by line and stops at the first bad one, so a script is returned whole or not at all.
// A text without steps is a valid, empty script. `error` is written only on failure.
std::optional<AutoplayScript> AutoplayScript::Parse(const std::string& text, const std::string& file,
                                                    std::string& error) {
    AutoplayScript script;
    script.file = file;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before the skip below, so blank and comment lines count too and the messages
        // match the file's own line numbers.
        ++number;
        const std::vector<std::string> words = Words(line);
        // Only a "#" that starts the line's first word makes a comment. Later on it is part of the
        // step: "expect-text #1" waits for "#1".
        if (words.empty() || words.front().front() == '#')
            continue;
        Step step;
        step.line = number;
        step.source = RestAfter(line, 0);
        std::string reason;
        if (!ReadStep(line, words, step, reason)) {
            error = file + ":" + std::to_string(number) + ": " + reason;
            return std::nullopt;
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

// The path doubles as the file name in messages. Binary mode leaves line endings as they are;
// Words and RestAfter deal with the "\r".
std::optional<AutoplayScript> AutoplayScript::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// Gives the same prefix as the errors of Parse. The step must come from this script, as the file
// name is taken from here.
std::string AutoplayScript::Where(const Step& step) const {
    return file + ":" + std::to_string(step.line);
}

}  // namespace app
