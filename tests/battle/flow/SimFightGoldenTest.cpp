// Golden runs of the sim-fight command: for seeds 1 to 50, the shipped fixture fight and a crowded
// 20-against-20 fight print exactly what is recorded in golden/sim_fight_<scenario>.txt. A change meant
// to keep behaviour (a move, a speed-up) keeps every one of these outputs.
// KESTRAVA_WRITE_GOLDEN=1 rewrites the files from the code as it stands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/flow/FightSimulation.h"
#include "battle/flow/SimFightCommand.h"

namespace {

const std::filesystem::path kGoldenDir = std::filesystem::path(__FILE__).parent_path() / "golden";
constexpr int kFirstSeed = 1;
constexpr int kLastSeed = 50;
constexpr int kSeedsPerTest = 10;

struct Scenario {
    const char* name;
    // Empty: the shipped fixture (content/config/sim_fight.json).
    std::filesystem::path file;
};

const Scenario kScenarios[] = {{"fixture", {}}, {"crowded_20v20", kGoldenDir / "crowded_20v20.json"}};

std::string CommandOutput(const Scenario& scenario, int seed) {
    std::vector<std::string> args = {"kestrava", SimFightCommand::name, "--seed", std::to_string(seed)};
    if (!scenario.file.empty()) {
        args.push_back("--scenario");
        args.push_back(scenario.file.string());
    }
    std::ostringstream out, err;
    const int status = SimFightCommand::Run(args, out, err, nullptr);
    EXPECT_EQ(status, 0) << err.str();
    return out.str();
}

std::filesystem::path GoldenFile(const Scenario& scenario) {
    return kGoldenDir / (std::string("sim_fight_") + scenario.name + ".txt");
}

// The recorded outputs by seed: the file is every seed's output in turn, each starting "seed: N".
std::map<int, std::string> Recorded(const Scenario& scenario) {
    std::ifstream in(GoldenFile(scenario));
    std::map<int, std::string> bySeed;
    std::string line;
    int seed = -1;
    while (std::getline(in, line)) {
        if (line.rfind("seed: ", 0) == 0)
            seed = std::stoi(line.substr(6));
        bySeed[seed] += line + "\n";
    }
    return bySeed;
}

TEST(SimFightGoldenTest, WritesTheFilesWhenAsked) {
    if (!std::getenv("KESTRAVA_WRITE_GOLDEN"))
        GTEST_SKIP() << "set KESTRAVA_WRITE_GOLDEN=1 to rewrite the golden runs";
    for (const Scenario& scenario : kScenarios) {
        std::ofstream out(GoldenFile(scenario));
        for (int seed = kFirstSeed; seed <= kLastSeed; ++seed)
            out << CommandOutput(scenario, seed);
    }
}

struct Chunk {
    const Scenario* scenario;
    int firstSeed;
};

std::vector<Chunk> Chunks() {
    std::vector<Chunk> chunks;
    for (const Scenario& scenario : kScenarios) {
        for (int seed = kFirstSeed; seed <= kLastSeed; seed += kSeedsPerTest)
            chunks.push_back({&scenario, seed});
    }
    return chunks;
}

class SimFightGoldenRuns : public ::testing::TestWithParam<Chunk> {};

TEST_P(SimFightGoldenRuns, EachSeedPrintsItsRecordedOutcome) {
    if (std::getenv("KESTRAVA_WRITE_GOLDEN"))
        GTEST_SKIP() << "the files are being rewritten";
    const Chunk chunk = GetParam();
    const std::map<int, std::string> recorded = Recorded(*chunk.scenario);
    for (int seed = chunk.firstSeed; seed < chunk.firstSeed + kSeedsPerTest && seed <= kLastSeed; ++seed) {
        auto expected = recorded.find(seed);
        ASSERT_NE(expected, recorded.end()) << GoldenFile(*chunk.scenario) << " has no seed " << seed;
        EXPECT_EQ(CommandOutput(*chunk.scenario, seed), expected->second)
            << chunk.scenario->name << " seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SimFightGoldenRuns, ::testing::ValuesIn(Chunks()),
                         [](const ::testing::TestParamInfo<Chunk>& info) {
                             return std::string(info.param.scenario->name) + "_from_seed_" +
                                    std::to_string(info.param.firstSeed);
                         });

}  // namespace
