// The difficulty curve of the shipped chapters, held by whole stages played with play-stage's policy over a
// few seeds (each seed gives one exact battle): a new player clears chapter 1 stage 1 in every seed, the
// starting roster clears fewer stages as chapter 1 goes on, and the last stage of chapter 5 is beyond the
// starting roster but within reach of a roster with every hero at the top of its table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/StagePlay.h"
#include "core/CoreWorldTest.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kSeeds = 3;
// The last stage's battles swing more by seed (its first round opens with silver for one summon), so the top
// roster is played over more of them.
constexpr std::uint32_t kTopRosterSeeds = 6;

nlohmann::json Rows(const std::string& table) {
    std::ifstream in(engine::Paths::ContentDir() / "tables" / (table + ".json"));
    return nlohmann::json::parse(in).at("rows");
}

int Int(const nlohmann::json& row, const char* column) {
    return std::stoi(row.at(column).at("S").get<std::string>());
}

struct Outcome {
    int clears = 0;
    int roundsWon = 0;
};

// How many seeds clear the stage and how many rounds they win in all, played from the given player tables
// (none: a new player). Each seed plays on a data folder of its own, as the command does, so no resume
// record left by another battle turns it into that battle.
Outcome Play(app::StagePlay::Options options, std::uint32_t seeds = kSeeds) {
    Outcome outcome;
    for (std::uint32_t seed = 1; seed <= seeds; ++seed) {
        core_test::PrivateDataFolder data;
        options.seed = seed;
        std::string error;
        const std::optional<app::StagePlay::Report> report = app::StagePlay::Run(options, error);
        EXPECT_TRUE(report.has_value()) << error;
        if (!report)
            continue;
        outcome.clears += report->end == "clear";
        for (const app::StagePlay::Round& round : report->rounds)
            outcome.roundsWon += round.result == "win";
    }
    return outcome;
}

int Clears(const app::StagePlay::Options& options) {
    return Play(options).clears;
}

app::StagePlay::Options Stage(int chapter, int stage, BattleType difficulty = BattleType::Easy) {
    app::StagePlay::Options options;
    options.chapter = chapter;
    options.stage = stage;
    options.difficulty = difficulty;
    return options;
}

// A player table row as the service stores it: numbers as "N" cells, lists as "L" cells.
nlohmann::json Numbers(const std::vector<int>& values) {
    nlohmann::json list = nlohmann::json::array();
    for (int value : values)
        list.push_back({{"N", std::to_string(value)}});
    return {{"L", list}};
}

// Every hero of the table at its highest level, the six of the highest tier in the first preset.
fs::path TopRosterFile(const fs::path& dir) {
    struct Hero {
        int id, tier, levelMax;
    };
    std::vector<Hero> heroes;
    for (const auto& row : Rows("Hero"))
        heroes.push_back({Int(row, "hero_id"), Int(row, "tier"), Int(row, "lv_max")});
    std::vector<int> ids, levels, counts, zeros;
    for (const Hero& hero : heroes) {
        ids.push_back(hero.id);
        levels.push_back(hero.levelMax);
        counts.push_back(0);
        zeros.push_back(0);
    }
    std::vector<Hero> strongest = heroes;
    std::stable_sort(strongest.begin(), strongest.end(),
                     [](const Hero& a, const Hero& b) { return a.tier > b.tier; });
    std::vector<int> first;
    for (size_t i = 0; i < 6; ++i)
        first.push_back(strongest[i].id);
    nlohmann::json checked = nlohmann::json::array();
    for (size_t i = 0; i < heroes.size(); ++i)
        checked.push_back({{"BOOL", true}});
    const nlohmann::json presets = {
        {"L", {Numbers(first), Numbers(std::vector<int>(6, 0)), Numbers(std::vector<int>(6, 0))}}};
    const nlohmann::json player = {{"HeroData",
                                    {{"Ids", Numbers(ids)},
                                     {"Levels", Numbers(levels)},
                                     {"Counts", Numbers(counts)},
                                     {"PresetNumber", {{"N", "0"}}},
                                     {"Preset", presets},
                                     {"hasSkins", Numbers(zeros)},
                                     {"UseSkins", Numbers(zeros)},
                                     {"IsChecked", {{"L", checked}}},
                                     {"CountsAccumulate", Numbers(counts)}}}};
    const fs::path file = dir / "top_roster.json";
    std::ofstream(file) << player.dump();
    return file;
}

TEST(PlayStageCurveTest, ANewPlayerClearsTheFirstStageInEverySeed) {
    EXPECT_EQ(Clears(Stage(1, 1)), static_cast<int>(kSeeds));
}

TEST(PlayStageCurveTest, TheStartingRosterClearsLessAsTheFirstChapterGoesOn) {
    const int stages[] = {1, 4, 7, 10};
    std::vector<int> clears;
    for (int stage : stages)
        clears.push_back(Clears(Stage(1, stage)));
    EXPECT_LT(clears.back(), clears.front()) << "stage 10 is harder than stage 1";
    for (size_t i = 1; i < clears.size(); ++i)
        EXPECT_LE(clears[i], clears[i - 1])
            << "stage " << stages[i] << " is easier than stage " << stages[i - 1];
}

// With the plain policy a top roster clears it in about a third of the seeds: its first round opens with
// silver for a single summon, which loses to five foes in every seed, so the battle turns on the retries.
TEST(PlayStageCurveTest, TheLastStageOfChapterFiveIsBeyondTheStartingRosterButNotATopOne) {
    const fs::path dir = fs::temp_directory_path() / ("kestrava_top_roster_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    int lastStage = 0;
    for (const auto& row : Rows("Battle"))
        if (Int(row, "chapter") == 5)
            lastStage = std::max(lastStage, Int(row, "stage"));
    ASSERT_GT(lastStage, 0) << "chapter 5 has stages";
    app::StagePlay::Options last = Stage(5, lastStage);
    const Outcome starting = Play(last);
    EXPECT_EQ(starting.clears, 0);
    last.playerFile = TopRosterFile(dir);
    const Outcome top = Play(last, kTopRosterSeeds);
    EXPECT_GE(top.clears, 1);
    EXPECT_GT(top.roundsWon, starting.roundsWon);
    fs::remove_all(dir);
}

}  // namespace
