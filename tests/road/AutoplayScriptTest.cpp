// Reading the scripted player's scripts: every step's form, comments and blanks, and each line that does
// not read named by file and line with its reason.
#include "app/AutoplayScript.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using app::AutoplayScript;
using Kind = AutoplayScript::Kind;
using Place = AutoplayScript::Target::Place;

// Each line is parsed as a script of its own, and every field listed in the case is compared. A
// field that a step kind has no use for must therefore stay empty or zero: "wait 45" has to give
// frames 45 with no name, no text and 0 seconds.
TEST(AutoplayScriptTest, EachStepReadsItsWords) {
    struct Case {
        const char* line;
        Kind kind;
        std::string name, text;
        int frames;
        double seconds;
    };
    // An omitted frame count takes the constant for that kind, while a written one replaces it, as
    // with "wait-for PopupReward 90". The last argument of type and expect-text is the rest of the
    // line, so inner spaces survive, and so does a "#", which starts a comment only at the front
    // of a line. Durations become seconds: 1d is 24 * 3600 = 86400, 30m is 30 * 60 = 1800.
    const Case cases[] = {
        {"tap Main/Battle", Kind::Tap, "Main/Battle", "", 0, 0},
        {"  tap   DevConfirm  ", Kind::Tap, "DevConfirm", "", 0, 0},
        {"tap-if-shown Confirm", Kind::TapIfShown, "Confirm", "", AutoplayScript::kDefaultShownFrames, 0},
        {"tap-if-shown Confirm 30", Kind::TapIfShown, "Confirm", "", 30, 0},
        {"type TestLoginID tester 01", Kind::Type, "TestLoginID", "tester 01", 0, 0},
        {"type Nickname \xea\xb0\x80\xeb\x82\x98", Kind::Type, "Nickname", "\xea\xb0\x80\xeb\x82\x98", 0, 0},
        {"wait-for PopupReward", Kind::WaitFor, "PopupReward", "", AutoplayScript::kDefaultWaitFrames, 0},
        {"wait-for PopupReward 90", Kind::WaitFor, "PopupReward", "", 90, 0},
        {"wait 45", Kind::Wait, "", "", 45, 0},
        {"expect-text Lv.1", Kind::ExpectText, "", "Lv.1", AutoplayScript::kExpectTextFrames, 0},
        {"expect-text  0 / 4  # not a comment", Kind::ExpectText, "", "0 / 4  # not a comment",
         AutoplayScript::kExpectTextFrames, 0},
        {"advance-clock 1d", Kind::AdvanceClock, "", "", 0, 86400},
        {"advance-clock 2h", Kind::AdvanceClock, "", "", 0, 7200},
        {"advance-clock 30m", Kind::AdvanceClock, "", "", 0, 1800},
        {"advance-clock 10s", Kind::AdvanceClock, "", "", 0, 10},
        {"kill-and-restart", Kind::KillAndRestart, "", "", 0, 0},
        {"screenshot lobby-battle", Kind::Screenshot, "lobby-battle", "", 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = AutoplayScript::Parse(c.line, "s.txt", error);
        // The script and its first step are dereferenced below, so a failed parse or a wrong step
        // count has to end the test here rather than go on to the next case.
        ASSERT_TRUE(script) << c.line << ": " << error;
        ASSERT_EQ(script->steps.size(), 1u) << c.line;
        const AutoplayScript::Step& step = script->steps[0];
        EXPECT_EQ(step.kind, c.kind) << c.line;
        EXPECT_EQ(step.name, c.name) << c.line;
        EXPECT_EQ(step.text, c.text) << c.line;
        EXPECT_EQ(step.frames, c.frames) << c.line;
        EXPECT_EQ(step.seconds, c.seconds) << c.line;
    }
}

// An end of a drag is one or two words long. The words "cell" and "bench" take the next word as a
// cell name, and a different first word is itself the element's name. "drag cell B2 cell C3" thus
// spends four words on its two ends and "drag HeroSlot_0 PresetSlots/1" two. AB7 shows that a
// column may have more than one letter.
TEST(AutoplayScriptTest, ADragTakesElementsAndCellsOfTheFieldAndTheBench) {
    std::string error;
    const auto script = AutoplayScript::Parse(
        "drag cell B2 cell C3\ndrag bench A1 cell AB7\ndrag HeroSlot_0 PresetSlots/1\n", "s.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 3u);
    using Target = AutoplayScript::Target;
    EXPECT_EQ(script->steps[0].from, (Target{Place::FieldCell, "B2"}));
    EXPECT_EQ(script->steps[0].to, (Target{Place::FieldCell, "C3"}));
    EXPECT_EQ(script->steps[1].from, (Target{Place::BenchCell, "A1"}));
    EXPECT_EQ(script->steps[1].to, (Target{Place::FieldCell, "AB7"}));
    EXPECT_EQ(script->steps[2].from, (Target{Place::Element, "HeroSlot_0"}));
    EXPECT_EQ(script->steps[2].to, (Target{Place::Element, "PresetSlots/1"}));
}

TEST(AutoplayScriptTest, CommentsAndBlankLinesAreSkippedAndStepsKeepTheirLines) {
    std::string error;
    const auto script = AutoplayScript::Parse(
        "# the title\n\n   \ntap DevConfirm\n  # indented comment\nwait 2\r\n", "road.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps.size(), 2u);
    EXPECT_EQ(script->steps[0].line, 4);
    EXPECT_EQ(script->steps[0].source, "tap DevConfirm");
    EXPECT_EQ(script->steps[1].line, 6);
    // This line ends in "\r\n", so the carriage return must be dropped before the number is read.
    EXPECT_EQ(script->steps[1].frames, 2);
    EXPECT_EQ(script->Where(script->steps[1]), "road.txt:6");
}

TEST(AutoplayScriptTest, ALineThatDoesNotReadIsNamedByFileAndLine) {
    struct Case {
        const char* line;
        const char* reason;  // a part of the message
    };
    // Counts and durations must be above zero and fit their type: 0, -3 and 99999999999, which is
    // too large for a 32-bit int, are all refused. "drag cell" and "drag cell B2" fail
    // differently, because the first lacks the name after its keyword while the second has a
    // complete start and no end. Words left over after both ends give the usage message.
    const Case cases[] = {
        {"jump Main", "unknown step \"jump\""},
        {"tap", "usage: tap NAME"},
        {"tap A B", "usage: tap NAME"},
        {"tap-if-shown Confirm 0", "frame count"},
        {"wait-for X soon", "frame count"},
        {"wait", "usage: wait FRAMES"},
        {"wait -3", "frame count"},
        {"wait 99999999999", "frame count"},
        {"type Nickname", "usage: type NAME TEXT"},
        {"expect-text", "usage: expect-text TEXT"},
        {"advance-clock", "usage: advance-clock"},
        {"advance-clock 1w", "duration"},
        {"advance-clock d", "duration"},
        {"advance-clock 0h", "duration"},
        {"advance-clock -1d", "duration"},
        {"advance-clock 1d 2h", "usage: advance-clock"},
        {"kill-and-restart now", "usage: kill-and-restart"},
        {"screenshot", "usage: screenshot NAME"},
        {"screenshot ../lobby", "without folders"},
        {"screenshot a/b", "without folders"},
        {"drag", "a start and an end"},
        {"drag cell B2", "a start and an end"},
        {"drag cell", "needs a cell name"},
        {"drag cell 4B cell C3", "no cell name"},
        {"drag cell b4 cell C3", "no cell name"},
        {"drag cell B0 cell C3", "no cell name"},
        {"drag bench B2 cell C3 cell D4", "usage: drag FROM TO"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string text = "# first\ntap DevConfirm\n" + std::string(c.line) + "\ntap Later\n";
        EXPECT_FALSE(AutoplayScript::Parse(text, "road.txt", error)) << c.line;
        // A search with rfind from position 0 can match only at the very start, so this checks
        // that the message begins with file and line.
        EXPECT_EQ(error.rfind("road.txt:3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

// A failure to open the file belongs to no line, so the message carries the path alone, and it is
// compared whole.
TEST(AutoplayScriptTest, AFileThatCannotBeReadSaysSo) {
    std::string error;
    EXPECT_FALSE(AutoplayScript::Load("/no/such/script.txt", error));
    EXPECT_EQ(error, "/no/such/script.txt: cannot be read");
}

}  // namespace
