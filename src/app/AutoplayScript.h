// A scripted player's script: one step a line, read from a small line format.
//
//     # a comment; blank lines are skipped
//     tap NAME                     press and release on an element (waits until it is on top)
//     tap-if-shown NAME [FRAMES]   the same when it shows within FRAMES frames (default 120), else nothing
//     drag FROM TO                 FROM and TO are NAME, `cell B4` (a field cell) or `bench A2` (a bench
//     cell) type NAME TEXT...            types the rest of the line into an input field, then Return wait-for
//     NAME [FRAMES]       waits until the element is shown (default 600 frames) wait FRAMES runs that many
//     frames expect-text TEXT...          waits until the rest of the line is shown in some text (300 frames)
//     advance-clock 1d|2h|30m|10s  moves the game clock on
//     kill-and-restart             ends the game where it stands and starts it again on the same folder
//     screenshot NAME              writes NAME.png to the screenshot folder
//
// NAME is an object's name, or a path of names from a root object ("Canvas/Panel/Ok").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

class AutoplayScript {
public:
    enum class Kind {
        Tap,
        TapIfShown,
        Drag,
        Type,
        WaitFor,
        Wait,
        ExpectText,
        AdvanceClock,
        KillAndRestart,
        Screenshot
    };

    // Where a drag starts or ends: an element by name, or a cell of the battle's field or bench.
    struct Target {
        enum class Place { Element, FieldCell, BenchCell };
        Place place = Place::Element;
        std::string name;  // the element's name or path, or the cell's name ("B4")
        bool operator==(const Target&) const = default;
    };

    struct Step {
        Kind kind = Kind::Wait;
        int line = 0;
        std::string source;  // the line as written
        std::string name;    // tap, tap-if-shown, type, wait-for, screenshot
        std::string text;    // type, expect-text
        Target from, to;     // drag
        int frames = 0;      // tap-if-shown, wait-for, wait
        double seconds = 0;  // advance-clock
    };

    static constexpr int kDefaultWaitFrames = 600;
    static constexpr int kDefaultShownFrames = 120;
    static constexpr int kExpectTextFrames = 300;

    std::string file;  // the file's name as given, for messages
    std::vector<Step> steps;

    // The script of the text; none with "file:line: reason" for the first line that does not read.
    static std::optional<AutoplayScript> Parse(const std::string& text, const std::string& file,
                                               std::string& error);
    // The script of a file; none with the reason when it cannot be read or does not read.
    static std::optional<AutoplayScript> Load(const std::string& path, std::string& error);
    // "file:line".
    std::string Where(const Step& step) const;
};

}  // namespace app
