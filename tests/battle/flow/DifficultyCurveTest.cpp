// The difficulty curve of the shipped stages, held by fights of the sim-fight command over a few seeds (each
// seed gives one exact outcome): a new player's first preset wins every round of the first stage, the
// starting roster wins less as chapter 1 goes on, and a roster at the top of the tables wins the last
// round of the last stage of the hardest difficulty in most seeds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "battle/flow/SimFightCommand.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;

// Seeds 1 to 4 are run for each line-up and round, so a win count lies between 0 and 4. Raising
// this makes the checks finer but adds a whole simulated fight per seed to each call of Wins.
constexpr int kSeeds = 4;
constexpr int kTopGrade = 7;

// Reads a shipped table straight from its JSON file. A missing file or a missing "rows" key
// throws, which fails the test instead of passing it with an empty table.
nlohmann::json Rows(const std::string& table) {
    std::ifstream in(engine::Paths::ContentDir() / "tables" / (table + ".json"));
    return nlohmann::json::parse(in).at("rows");
}

// Each cell is an object that holds its value as a string under "S", numbers included, hence the
// stoi. A missing column throws here, while Text below returns an empty string, which suits
// optional columns such as default_use.
int Int(const nlohmann::json& row, const char* column) {
    return std::stoi(row.at(column).at("S").get<std::string>());
}

std::string Text(const nlohmann::json& row, const char* column) {
    return row.contains(column) ? row.at(column).at("S").get<std::string>() : std::string();
}

struct Hero {
    int id = 0;
    int tier = 0;
    int levelMax = 0;
};

std::vector<Hero> Heroes() {
    std::vector<Hero> heroes;
    for (const auto& row : Rows("Hero"))
        heroes.push_back({Int(row, "hero_id"), Int(row, "tier"), Int(row, "lv_max")});
    return heroes;
}

// The heroes a new player owns, in table order: they fill the first preset.
std::vector<int> FirstPreset() {
    std::vector<int> ids;
    for (const auto& row : Rows("Hero"))
        if (Text(row, "default_use") == "true")
            ids.push_back(Int(row, "hero_id"));
    return ids;
}

// One level and one grade apply to every hero of the line-up. Wins places the first six heroes and
// ignores the rest.
struct Lineup {
    std::vector<int> heroes;
    int level = 1;
    int grade = 1;
    bool spirit = false;
};

struct Round {
    std::string battleType;
    int chapter = 1;
    int stage = 1;
    int round = 1;
};

// Fixture that turns a line-up and a round into a scenario file, runs the sim-fight command on it
// once per seed and counts the player's wins. The tests compare only these counts.
class DifficultyCurveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side from overwriting each other's
        // scenario file.
        dir_ = fs::temp_directory_path() / ("kestrava_curve_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // How many of the seeds the line-up wins the round in.
    int Wins(const Lineup& lineup, const Round& round) {
        // Hero i stands on cell i, so the order of the line-up decides who stands where: the first
        // at (2,1), the sixth at (4,3). The loop stops at the shorter of the two lists.
        static const int cells[][2] = {{2, 1}, {4, 1}, {6, 1}, {3, 2}, {5, 2}, {4, 3}};
        nlohmann::json heroes = nlohmann::json::array();
        for (size_t i = 0; i < lineup.heroes.size() && i < std::size(cells); ++i)
            heroes.push_back({{"id", lineup.heroes[i]},
                              {"level", lineup.level},
                              {"grade", lineup.grade},
                              {"cell", {cells[i][0], cells[i][1]}}});
        nlohmann::json scenario = {{"map", "battle_default"},
                                   {"battle",
                                    {{"battleType", round.battleType},
                                     {"chapter", round.chapter},
                                     {"stage", round.stage},
                                     {"round", round.round}}},
                                   {"heroes", heroes},
                                   {"timeLimit", 180}};
        if (lineup.spirit)
            scenario["spirit"] = {{"id", 4001},         {"level", 10},        {"active", 400101},
                                  {"passive1", 400111}, {"passive2", 400112}, {"autoSkill", true}};
        const fs::path file = dir_ / "scenario.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the command reads it.
        std::ofstream(file) << scenario.dump();
        int wins = 0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            std::ostringstream out, err;
            // The arguments are laid out as on a command line, program name first. Only the seed
            // changes between runs.
            const int status = SimFightCommand::Run({"kestrava", SimFightCommand::name, "--seed",
                                                     std::to_string(seed), "--scenario", file.string()},
                                                    out, err, nullptr);
            // Not fatal, so the other seeds still run. A failed command prints its error text here
            // and, with no winner line, adds no win.
            EXPECT_EQ(status, 0) << err.str();
            // The line break is part of the match, so the winner has to be exactly PLAYER. Any
            // other result counts as not won.
            if (out.str().find("winner: PLAYER\n") != std::string::npos)
                ++wins;
        }
        return wins;
    }

    fs::path dir_;
};

TEST_F(DifficultyCurveTest, TheFirstPresetWinsEveryRoundOfTheFirstStage) {
    const std::vector<int> preset = FirstPreset();
    ASSERT_GE(preset.size(), 6u) << "the first preset has six slots to fill";
    // Level 1, grade 1 and no spirit, the weakest form of the line-up. All four seeds have to win,
    // so one lost fight fails the round.
    for (int round = 1; round <= 3; ++round)
        EXPECT_EQ(Wins({preset, 1, 1}, {"Easy", 1, 1, round}), kSeeds) << "round " << round;
}

TEST_F(DifficultyCurveTest, TheStartingRosterWinsLessAsTheFirstChapterGoesOn) {
    // The starting heroes after their first merges, against the last round of each stage.
    const Lineup starters{FirstPreset(), 1, 2};
    const int stages[] = {1, 3, 5, 7, 10};
    std::vector<int> wins;
    for (int stage : stages)
        wins.push_back(Wins(starters, {"Easy", 1, stage, 3}));
    EXPECT_EQ(wins.front(), kSeeds);
    EXPECT_LT(wins.back(), wins.front()) << "the chapter's last stage is harder than its first";
    // Equal neighbours are allowed: counts of 4, 4, 3, 3, 1 pass, while 4, 2, 3, 1, 0 fail at the
    // third. The strict check above rules out a curve that stays flat from end to end.
    for (size_t i = 1; i < wins.size(); ++i)
        EXPECT_LE(wins[i], wins[i - 1]) << "stage " << stages[i] << " is easier than stage " << stages[i - 1];
}

TEST_F(DifficultyCurveTest, ARosterAtTheTopOfTheTablesClearsTheLastStage) {
    std::vector<Hero> heroes = Heroes();
    // Highest tier first. The stable sort keeps heroes of one tier in table order, so the same six
    // are picked on every run and the seeds keep their exact outcomes.
    std::stable_sort(heroes.begin(), heroes.end(),
                     [](const Hero& a, const Hero& b) { return a.tier > b.tier; });
    // The level limit of the first hero after sorting is used for all six.
    Lineup top{{}, heroes.front().levelMax, kTopGrade, true};
    for (size_t i = 0; i < 6 && i < heroes.size(); ++i)
        top.heroes.push_back(heroes[i].id);
    // Starts below any row with a chapter of 1 or more, so the first such row replaces it and the
    // loop ends on the highest one, whatever the table's order.
    Round last{"Easy", 0, 0, 0};
    for (const auto& row : Rows("Battle")) {
        const Round r{Text(row, "battle_type"), Int(row, "chapter"), Int(row, "stage"), Int(row, "round")};
        // Tuples compare from the left, so the difficulty counts first: Hard 1-1-1 ranks above
        // Easy 5-10-3. Any type other than "Hard" ranks with the easier ones.
        const auto key = [](const Round& x) {
            return std::make_tuple(x.battleType == "Hard", x.chapter, x.stage, x.round);
        };
        if (key(r) > key(last))
            last = r;
    }
    ASSERT_EQ(last.chapter, 5) << "the stages run to chapter 5";
    // Half of four seeds is 2, so at least 3 wins are needed.
    EXPECT_GT(Wins(top, last), kSeeds / 2) << last.battleType << " chapter " << last.chapter << " stage "
                                           << last.stage << " round " << last.round;
}

}  // namespace
