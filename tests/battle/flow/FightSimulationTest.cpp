// The whole fixture fight headless: heroes and their spirit against a stage round on the default map,
// to the end, the same outcome for the same seed; and the scenario's and the set-up's failure paths.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/flow/FightSimulation.h"
#include "battle/flow/SimFightCommand.h"
#include "engine/Paths.h"
#include "engine/headless/HeadlessPlatform.h"

namespace {

using Side = Character::Side;

// Loads the default scenario for the tests to use or alter. A function that returns a value cannot
// use ASSERT_TRUE, so a failed load is recorded with its reason and an empty Scenario is handed
// back; later failures in the same test then follow from that first one.
FightSimulation::Scenario Fixture() {
    std::string error;
    auto scenario = FightSimulation::Scenario::Load(FightSimulation::Scenario::DefaultPath(), error);
    EXPECT_TRUE(scenario) << error;
    return scenario.value_or(FightSimulation::Scenario{});
}

// Runs one fight to its end and, like Fixture, records a refused set-up with its reason and
// returns a default Outcome rather than stopping the calling test.
FightSimulation::Outcome Fight(const FightSimulation::Scenario& scenario, std::uint32_t seed) {
    std::string error;
    auto outcome = FightSimulation::RunHeadless(scenario, seed, error);
    EXPECT_TRUE(outcome) << error;
    return outcome.value_or(FightSimulation::Outcome{});
}

TEST(FightSimulationTest, TheFixtureFightRunsToAWinnerWithShotsSkillsAndDeaths) {
    const FightSimulation::Scenario scenario = Fixture();
    const FightSimulation::Outcome outcome = Fight(scenario, 7);
    ASSERT_NE(outcome.winner, Side::NONE) << outcome.ToText();
    // A fight cut off by the limit has no winner, so a decided one has to end strictly before it.
    // The counters below are compared with zero, not with exact totals, so they hold for any fight
    // in which each kind of event happened.
    EXPECT_LT(outcome.seconds, scenario.timeLimit);
    EXPECT_GT(outcome.hits, 0);
    EXPECT_GT(outcome.shots, 0);
    EXPECT_GT(outcome.effects, 0);
    EXPECT_GT(outcome.numbers, 0);
    EXPECT_GT(outcome.spiritSkills, 0);
    EXPECT_GT(outcome.deaths, 0);
    ASSERT_FALSE(outcome.survivors.empty());
    // The fight ends when one side is wiped out, so a survivor from the losing side would mean
    // that it stopped too early or that a dead unit was listed.
    for (const auto& survivor : outcome.survivors) {
        EXPECT_EQ(survivor.side, outcome.winner) << survivor.name;
        EXPECT_GT(survivor.hp, 0) << survivor.name;
        EXPECT_LE(survivor.hp, survivor.maxHp) << survivor.name;
    }
}

// Both runs share one process, so random state or leftovers carried from the first fight into the
// second would show up as a difference.
TEST(FightSimulationTest, TheSameSeedGivesTheSameOutcome) {
    const FightSimulation::Scenario scenario = Fixture();
    const FightSimulation::Outcome first = Fight(scenario, 11);
    const FightSimulation::Outcome second = Fight(scenario, 11);
    EXPECT_EQ(first, second) << first.ToText() << "\n" << second.ToText();
    // Two default outcomes would compare equal as well; a positive frame count shows that a fight
    // was really stepped.
    EXPECT_GT(first.frames, 0);
}

// A level 30 hero meets a single level 1 enemy, so the result is not in doubt. Exactly one death
// shows that the listed enemy came instead of the round's own enemies, not in addition to them.
TEST(FightSimulationTest, ListedEnemiesReplaceTheRoundsEnemies) {
    std::string error;
    auto scenario = FightSimulation::Scenario::FromJson(
        nlohmann::json::parse(R"({"heroes": [{"id": 1003, "level": 30, "grade": 3, "cell": [4, 1]}],
                                  "enemies": [{"id": 2001, "level": 1, "cell": [4, 10]}]})"),
        error);
    ASSERT_TRUE(scenario) << error;
    ASSERT_EQ(scenario->enemies.size(), 1u);
    // The cell is written as column, then row, so [4, 10] must give y = 10.
    EXPECT_EQ(scenario->enemies[0].y, 10);
    const FightSimulation::Outcome outcome = Fight(*scenario, 5);
    EXPECT_EQ(outcome.winner, Side::PLAYER) << outcome.ToText();
    EXPECT_EQ(outcome.deaths, 1);
}

TEST(FightSimulationTest, ATimeLimitEndsAFightWithoutAWinner) {
    FightSimulation::Scenario scenario = Fixture();
    scenario.timeLimit = 0.5f;
    const FightSimulation::Outcome outcome = Fight(scenario, 3);
    EXPECT_EQ(outcome.winner, Side::NONE);
    // The fight ends on a step and not at an exact time, so one thirtieth of a second either way
    // is accepted: about 0.467 to 0.533.
    EXPECT_NEAR(outcome.seconds, 0.5f, 1.0f / 30.0f);
    EXPECT_FALSE(outcome.survivors.empty());
}

TEST(FightSimulationTest, BrokenScenariosAreRefusedWithAReason) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"([1, 2])", "not an object"},
        {R"({"heroes": []})", "no heroes"},
        {R"({"heroes": [{"id": 1001}]})", "broken"},
        {R"({"heroes": [{"id": 1001, "cell": [1, 1]}], "battle": {"battleType": "Nightmare"}})",
         "battle type"},
        {R"({"heroes": [{"id": 1001, "cell": [1, 1]}], "timeLimit": 0})", "time limit"},
    };
    // Each text is valid JSON, because json::parse throws on bad syntax before FromJson is
    // reached. The reason is matched as a part of the message, so the wording around it may
    // change.
    for (const auto& entry : cases) {
        std::string error;
        EXPECT_FALSE(FightSimulation::Scenario::FromJson(nlohmann::json::parse(entry.text), error))
            << entry.text;
        EXPECT_NE(error.find(entry.reason), std::string::npos) << entry.text << " -> " << error;
    }
}

// Each case spoils one thing in a copy of the working fixture, so the refusal can be put down to
// that change. Repeating the first hero puts two heroes on one cell, and column 40 asks for a cell
// the map does not offer; both end in the same message.
TEST(FightSimulationTest, ASetUpThatCannotBeBuiltNamesWhatIsMissing) {
    const FightSimulation::Scenario fixture = Fixture();
    const struct {
        void (*change)(FightSimulation::Scenario&);
        const char* reason;
    } cases[] = {
        {[](FightSimulation::Scenario& s) { s.map = "no_such_map"; }, "no_such_map"},
        {[](FightSimulation::Scenario& s) { s.round = 99; }, "no Battle row"},
        {[](FightSimulation::Scenario& s) { s.heroes.push_back(s.heroes.front()); }, "no free cell"},
        {[](FightSimulation::Scenario& s) { s.heroes.front().x = 40; }, "no free cell"},
        {[](FightSimulation::Scenario& s) { s.spirit.id = 1; }, "no Spirit row"},
        {[](FightSimulation::Scenario& s) {
             s.enemies = {{2001, 1, 1, 40, 9}};
         },
         "enemy 2001 has no free cell"},
    };
    for (const auto& entry : cases) {
        FightSimulation::Scenario scenario = fixture;
        entry.change(scenario);
        std::string error;
        EXPECT_FALSE(FightSimulation::RunHeadless(scenario, 1, error)) << entry.reason;
        EXPECT_NE(error.find(entry.reason), std::string::npos) << error;
    }
}

TEST(FightSimulationTest, TheCommandPrintsTheOutcomeAndRefusesBadOptions) {
    std::ostringstream out, err;
    ASSERT_EQ(SimFightCommand::Run({"kestrava", "sim-fight", "--seed", "7"}, out, err, nullptr), 0)
        << err.str();
    const std::string text = out.str();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the seed and winner lines.
    EXPECT_EQ(text.rfind("seed: 7\nwinner: ", 0), 0u) << text;
    EXPECT_NE(text.find("survivors: "), std::string::npos);

    std::ostringstream again;
    SimFightCommand::Run({"kestrava", "sim-fight", "--seed", "7"}, again, err, nullptr);
    EXPECT_EQ(again.str(), text);

    // A seed without a value, a negative seed and an unknown option give status 2, with the reason
    // on the error stream and nothing on the output stream.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"kestrava", "sim-fight", "--seed"},
          std::vector<std::string>{"kestrava", "sim-fight", "--seed", "-1"},
          std::vector<std::string>{"kestrava", "sim-fight", "--fast"}}) {
        std::ostringstream quiet, reason;
        EXPECT_EQ(SimFightCommand::Run(args, quiet, reason, nullptr), 2) << args.back();
        EXPECT_TRUE(quiet.str().empty());
        EXPECT_FALSE(reason.str().empty());
    }
    // Well-formed options that name an unreadable scenario give status 1, which keeps a failed run
    // apart from the misuse above.
    std::ostringstream none, missing;
    EXPECT_EQ(SimFightCommand::Run({"kestrava", "sim-fight", "--scenario", "/no/such/file.json"}, none,
                                   missing, nullptr),
              1);
    // Through a drawing backend's loop (here one without a screen) the fight is the same.
    std::ostringstream shown;
    int opened = 0;
    // The factory counts its calls and hands over a headless platform, so the --window path runs
    // on a machine without a display.
    const SimFightCommand::WindowFactory window = [&opened]() -> std::unique_ptr<engine::Platform> {
        ++opened;
        return std::make_unique<engine::HeadlessPlatform>();
    };
    ASSERT_EQ(SimFightCommand::Run({"kestrava", "sim-fight", "--seed", "7", "--window"}, shown, err, window),
              0);
    EXPECT_EQ(opened, 1);
    // Equal text means that going through the platform's loop changes neither the random draws nor
    // the outcome for seed 7.
    EXPECT_EQ(shown.str(), text);

    EXPECT_TRUE(SimFightCommand::Matches({"kestrava", "sim-fight"}));
    EXPECT_FALSE(SimFightCommand::Matches({"kestrava", "--headless"}));
}

// A content folder like the shipped one, with one table left out or emptied.
class ContentWithoutTable {
public:
    // Builds the folder from symbolic links, with a real "tables" directory so that one table can
    // be left out without touching the shipped content. The process id and table name keep test
    // processes running at the same time apart, and leftovers under that name are removed first.
    ContentWithoutTable(const std::string& table, bool empty) {
        namespace fs = std::filesystem;
        const fs::path shipped = engine::Paths::ContentDir();
        root = fs::temp_directory_path() / ("kestrava-content-" + std::to_string(::getpid()) + "-" + table);
        fs::remove_all(root);
        fs::create_directories(root / "tables");
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "tables")
                fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
        for (const auto& entry : fs::directory_iterator(shipped / "tables")) {
            if (entry.path().stem() != table)
                fs::create_symlink(entry.path(), root / "tables" / entry.path().filename());
        }
        if (empty)
            std::ofstream(root / "tables" / (table + ".json")) << R"({"rows": []})";
    }
    // remove_all deletes the links themselves and does not follow them, so the shipped files stay.
    ~ContentWithoutTable() { std::filesystem::remove_all(root); }
    std::filesystem::path root;
};

TEST(FightSimulationTest, AMissingOrEmptyCoreTableStopsTheCommandNamingIt) {
    const std::filesystem::path shipped = engine::Paths::ContentDir();
    for (const char* table : {"Hero", "Enemy", "Battle", "Attack", "Spirit", "Const"}) {
        for (const bool empty : {false, true}) {
            const ContentWithoutTable content(table, empty);
            std::ostringstream out, err;
            EXPECT_EQ(SimFightCommand::Run(
                          {"kestrava", "sim-fight", "--seed", "7", "--content-dir", content.root.string()},
                          out, err, nullptr),
                      1)
                << table << (empty ? " empty" : " missing");
            const std::string reason =
                std::string("game table ") + table + (empty ? " has no rows" : " is missing");
            EXPECT_NE(err.str().find(reason), std::string::npos) << err.str();
            EXPECT_TRUE(out.str().empty()) << out.str();
            // The next ContentWithoutTable links from Paths::ContentDir(), so that must name the
            // shipped folder again before this temporary one is deleted at the end of the scope.
            engine::Paths::SetContentDir(shipped);
        }
    }
}

}  // namespace
