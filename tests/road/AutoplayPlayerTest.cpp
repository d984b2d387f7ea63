// The scripted player's steps on the real game started from its title: taps, typing, waits, texts and
// screenshots through the title to the lobby; every failure names its step and shows the screen; a popup
// the script did not expect fails the step instead of being closed; the clock moves on and a restart
// starts the same account again; drags reach the battle's cells by their names.
#include "app/AutoplayPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoplayCommand.h"
#include "app/AutoplayScript.h"
#include "backend/BackendManager.h"
#include "base/GridLocation.h"
#include "battle/flow/BattleManager.h"
#include "battle/units/PathGrid.h"
#include "core/CoreWorldTest.h"
#include "core/GameManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "lobby/MainManager.h"

namespace {

using app::AutoplayPlayer;
using app::AutoplayScript;
using Result = AutoplayPlayer::Result;

// A first start from the title to the lobby's battle page.
constexpr const char* kToLobby =
    "wait-for DevConfirm\n"
    "tap DevConfirm\n"
    "tap Confirm\n"
    "tap AcceptAll\n"
    "wait-for BottomBattle\n"
    "wait 60\n";

// Plays short text scripts against the real game and checks what the player reports and what state
// the game is left in. Play parses the text under the name steps.txt, builds a new player on it
// and runs it, with progress going to out and failures to err. The game stays up after Play
// returns, so tests can read the game's singletons until the next Play replaces the player. Most
// scripts start with kToLobby, whose six lines shift the line numbers of the steps after it. The
// last test bypasses this fixture and runs the command itself with arguments and exit statuses.
class AutoplayPlayerTest : public ::testing::Test {
protected:
    // Plays the script's text on the test's folder with a player of its own (the last one is kept, its
    // game standing where the script ended, until the next play or the end of the test).
    Result Play(const std::string& text, std::size_t* stoppedAt = nullptr) {
        // The old player was built on the script and the two streams, so it goes before these are
        // emptied and replaced.
        player.reset();
        out.str("");
        err.str("");
        std::string error;
        // The name given here is the prefix of the reported steps, as in "steps.txt:2: ".
        script = AutoplayScript::Parse(text, "steps.txt", error);
        EXPECT_TRUE(script) << error;
        if (!script)
            return Result::Failed;
        AutoplayPlayer::Options options;
        options.screenshots = shots;
        player = std::make_unique<AutoplayPlayer>(*script, options, out, err);
        std::size_t next = 0;
        const Result result = player->Play(next);
        if (stoppedAt)
            *stoppedAt = next;
        return result;
    }

    // Declared before shots, whose initialiser reads data.root.
    core_test::PrivateDataFolder data;
    std::filesystem::path shots = data.root / "shots";
    std::ostringstream out, err;
    std::optional<AutoplayScript> script;
    // Declared last and so destroyed first, while the script, the streams and the folder it was
    // given still exist.
    std::unique_ptr<AutoplayPlayer> player;
};

TEST_F(AutoplayPlayerTest, TapsWaitsTextsAndScreenshotsPlayTheTitleToTheLobby) {
    ASSERT_EQ(Play(std::string(kToLobby) + "expect-text Lv.1\nscreenshot lobby\n"), Result::Done)
        << err.str();
    EXPECT_TRUE(MainManager::HasInstance());
    EXPECT_TRUE(std::filesystem::exists(shots / "lobby.png"));
    // The log counts lines from 1, and tap DevConfirm is the second line of kToLobby.
    EXPECT_NE(out.str().find("steps.txt:2: tap DevConfirm\n"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");
}

TEST_F(AutoplayPlayerTest, TypeEntersTheTextIntoTheField) {
    // The typed text only has to reach testId once DevConfirm is tapped, so the script needs both
    // steps.
    ASSERT_EQ(Play("type TestLoginID tester01\ntap DevConfirm\n"), Result::Done) << err.str();
    EXPECT_EQ(GameManager::Instance()->testId, "tester01");
}

TEST_F(AutoplayPlayerTest, TapIfShownTapsWhatIsShownAndPassesOverWhatIsNot) {
    // The first step looks for 5 frames, notes the missing element in out and lets the script go
    // on. The second finds its button, and isConnectReady shows that the tap arrived.
    ASSERT_EQ(Play("tap-if-shown NoSuchButton 5\ntap-if-shown DevConfirm\n"), Result::Done) << err.str();
    EXPECT_NE(out.str().find("not shown: no element NoSuchButton is shown"), std::string::npos) << out.str();
    EXPECT_EQ(GameManager::Instance()->isConnectReady, true) << "the developer step was confirmed";
}

TEST_F(AutoplayPlayerTest, AFailedStepNamesItsLinePrintsTheScreensTextsAndWritesAScreenshot) {
    struct Case {
        const char* step;
        const char* reason;
    };
    const Case cases[] = {
        {"tap NoSuchButton", "tap NoSuchButton: no element NoSuchButton is shown"},
        {"type NoSuchField words", "type NoSuchField words: no element NoSuchField is shown"},
        {"wait-for NoSuchPopup 5", "no element NoSuchPopup is shown after 5 frames"},
        {"expect-text No such words", "the text \"No such words\" is not shown"},
        {"drag cell B2 cell C3", "no battle is shown for cell B2"},
        {"drag DevConfirm NoSuchSlot", "no element NoSuchSlot is shown"},
    };
    for (const Case& c : cases) {
        std::size_t stoppedAt = 0;
        EXPECT_EQ(Play("wait-for DevConfirm\n" + std::string(c.step) + "\ntap DevConfirm\n", &stoppedAt),
                  Result::Failed)
            << c.step;
        EXPECT_EQ(stoppedAt, 1u) << "the steps after a failure are not played: " << c.step;
        const std::string report = err.str();
        // Finding the prefix at position 0 means the report starts with the file and line, with
        // nothing printed before it.
        EXPECT_EQ(report.rfind("steps.txt:2: ", 0), 0u) << report;
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
        EXPECT_NE(report.find("\n  page: "), std::string::npos) << report;
        EXPECT_NE(report.find("Version "), std::string::npos) << "the title's texts: " << report;
        EXPECT_TRUE(std::filesystem::exists(shots / "failure-line-2.png")) << c.step;
        std::filesystem::remove(shots / "failure-line-2.png");
    }
}

TEST_F(AutoplayPlayerTest, APopupTheScriptDidNotExpectFailsTheStepAndStaysOpen) {
    // The selection popup is open when the script taps a lobby button beneath it. The step fails
    // and names the popup instead of closing it or tapping through.
    ASSERT_EQ(Play(std::string(kToLobby) + "tap BattleButton\nwait-for StageSelectEnter\ntap BottomShop\n"),
              Result::Failed);
    const std::string report = err.str();
    EXPECT_NE(report.find("tap BottomShop: an unexpected popup PopupStageSelect is open over BottomShop"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\n  top popup PopupStageSelect: "), std::string::npos) << report;
    EXPECT_NE(player->AccountTables().size(), 0u);
    ASSERT_TRUE(MainManager::HasInstance());
    EXPECT_NE(MainManager::Instance()->currentIdx, 0) << "the shop was not opened behind the popup";
}

TEST_F(AutoplayPlayerTest, TheClockMovesOnAndARestartStartsTheSameAccountOnTheSameFolder) {
    ASSERT_EQ(Play(kToLobby), Result::Done) << err.str();
    // A copy is needed, because the second Play destroys the game that this value comes from.
    const std::string gamer = BackendManager::Instance()->gamerId;
    const engine::DateTime firstDay = GameManager::Instance()->dateTime;
    ASSERT_FALSE(gamer.empty());

    // The second script runs on the same folder and goes from DevConfirm straight to BottomBattle,
    // without the Confirm and AcceptAll steps of a first start, because the account already
    // exists.
    ASSERT_EQ(
        Play("advance-clock 1d\nadvance-clock 2h\nkill-and-restart\ntap DevConfirm\nwait-for BottomBattle\n"),
        Result::Done)
        << err.str();
    EXPECT_EQ(BackendManager::Instance()->gamerId, gamer);
    // One day and two hours make 26 hours, or 93600 seconds. The tolerance of 120 seconds leaves
    // room for the time that passes while the scripts play.
    const double passed = (GameManager::Instance()->dateTime - firstDay).TotalSeconds();
    EXPECT_NEAR(passed, 26 * 3600.0, 120.0) << "a start's web time is the first start's moved on";
    EXPECT_EQ(AutoplayPlayer::WebTimeAfter(26 * 3600.0), "Sat, 16 May 2026 14:00:00 GMT");
}

TEST_F(AutoplayPlayerTest, ADragBetweenCellsPressesOnTheFirstAndReleasesOnTheSecond) {
    std::size_t stoppedAt = 0;
    // The last step fails on purpose. It ends the script directly after the drag between cells,
    // and since the unknown bench is refused before any press, the pointer still holds the
    // positions of that drag.
    ASSERT_EQ(Play(std::string(kToLobby) +
                       "tap BattleButton\ntap StageSelectEnter\n"
                       "wait-for SmeltButton\ntap CostItem_0\ntap SmeltButton\nwait-for Confirm\ntap Confirm\n"
                       "wait-for summonButton\nwait 30\n"
                       "drag cell A2 cell C5\ndrag bench Z99 cell A1\n",
                   &stoppedAt),
              Result::Failed);
    EXPECT_EQ(stoppedAt, 16u);
    EXPECT_NE(err.str().find("steps.txt:17: drag bench Z99 cell A1: the battle has no bench Z99"),
              std::string::npos)
        << err.str();
    ASSERT_TRUE(BattleManager::HasInstance());
    const engine::PointerEventData* pointer = engine::EventSystem::current()->pointer(0);
    ASSERT_NE(pointer, nullptr);
    PathGrid* field = BattleManager::Instance()->BattleGrid();
    const engine::Camera* camera = engine::Camera::main();
    // Goes from screen to world through the camera and then to the grid node, so the check does
    // not depend on pixel positions.
    auto cellAt = [&](engine::Vector2 screen) {
        return field->NodeFromWorldPoint(camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}));
    };
    // The number in a cell name is the first coordinate and the letter the second, with A as 1: A2
    // is node (2, 1) and C5 is node (5, 3).
    EXPECT_EQ(cellAt(pointer->pressPosition), field->GetNode(2, 1));
    EXPECT_EQ(cellAt(pointer->position), field->GetNode(5, 3));
}

TEST(AutoplayCommandTest, AScriptThatDoesNotReadOrABadOptionEndsWithTwoAndAFailedStepWithOne) {
    core_test::PrivateDataFolder data;
    const std::filesystem::path bad = data.root / "bad.txt";
    const std::filesystem::path failing = data.root / "failing.txt";
    {
        std::ofstream(bad) << "# a script\njump DevConfirm\n";
        std::ofstream(failing) << "wait-for NoSuchPanel 3\n";
    }
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Status 2 means that nothing was played because a script or an option could not be read. The
    // option cases use a script that parses, so the option alone causes the error. Only the last
    // case gets as far as playing, and its failed step gives 1.
    const Case cases[] = {
        {{"--script", bad.string()}, 2, bad.string() + ":2: unknown step \"jump\""},
        {{"--script", "/no/such/script.txt"}, 2, "/no/such/script.txt: cannot be read"},
        {{"--script", failing.string(), "--seed", "x"}, 2, "--seed needs a whole number"},
        {{"--script", failing.string(), "--frobnicate"}, 2, "unknown option --frobnicate"},
        {{"--script", failing.string(), "--data-dir", (data.root / "run").string()},
         1,
         failing.string() + ":1: wait-for NoSuchPanel 3: no element NoSuchPanel is shown after 3 frames"},
    };
    for (const Case& c : cases) {
        // The program's and the command's names come first, as on a real command line, and the
        // case's options follow.
        std::vector<std::string> args{"kestrava", "autoplay"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(AutoplayCommand::Run(args, out, err, nullptr), c.status) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

}  // namespace
