// Golden paths: every start/goal pair of the shipped maps' fields, open and with units standing in the
// way, searched in a fixed order on one grid, gives exactly the steps (or the failure) recorded in
// golden/paths_<map>.txt. A change meant to keep the search's behaviour (a speed-up) keeps them all.
// KESTRAVA_WRITE_GOLDEN=1 rewrites the files from the code as it stands.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BoardFixture.h"
#include "battle/units/Pathfinding.h"

namespace {

const std::filesystem::path kGoldenDir = std::filesystem::path(__FILE__).parent_path() / "golden";

// The steps of a path from a start cell as letters: U, D, L, R; '?' for a waypoint that is not the
// neighbour of the one before.
std::string Steps(const PathGrid& grid, const Node& start, const std::vector<engine::Vector3>& path) {
    std::string out;
    const Node* at = &start;
    for (const engine::Vector3& point : path) {
        const Node* next = grid.NodeFromWorldPoint(point);
        char step = '?';
        if (next && next->gridX == at->gridX && next->gridY == at->gridY + 1)
            step = 'U';
        else if (next && next->gridX == at->gridX && next->gridY == at->gridY - 1)
            step = 'D';
        else if (next && next->gridY == at->gridY && next->gridX == at->gridX - 1)
            step = 'L';
        else if (next && next->gridY == at->gridY && next->gridX == at->gridX + 1)
            step = 'R';
        out += step;
        if (next)
            at = next;
    }
    return out;
}

// One line per ordered pair of cells: "start goal: steps", or "start goal: -" when the search fails.
std::string AllPairs(const PathGrid& grid, const Pathfinding& search) {
    std::ostringstream out;
    for (Node* start : grid.nodeList()) {
        for (Node* goal : grid.nodeList()) {
            PathResult found;
            search.FindPath(NodePathRequest{start, goal, nullptr}, [&](const PathResult& r) { found = r; });
            out << start->ID() << ' ' << goal->ID() << ": "
                << (found.success ? Steps(grid, *start, found.path) : std::string("-")) << '\n';
        }
    }
    return out.str();
}

// Units on a fixed scatter of cells (about one in four), so searches go round them and some fail.
void Crowd(FakeBoard& board, PathGrid& grid) {
    for (Node* cell : grid.nodeList()) {
        if ((cell->gridX * 7 + cell->gridY * 3) % 4 == 0)
            board.Place(cell, cell->gridY % 2 ? Character::Side::PLAYER : Character::Side::ENEMY);
    }
}

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PathGoldenTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PathGoldenTest, EveryPairOfCellsKeepsItsRecordedPath) {
    const std::string mapName = GetParam();
    std::string error;
    auto map = BattleMap::Load(BattleMap::PathOf(mapName), error);
    ASSERT_TRUE(map) << error;
    FakeBoard board;
    PathGrid grid;
    map->SetUpField(grid);
    board.field = &grid;
    Pathfinding search{&grid};

    std::string actual = "open field\n" + AllPairs(grid, search);
    Crowd(board, grid);
    actual += "units in the way\n" + AllPairs(grid, search);

    const std::filesystem::path file = kGoldenDir / ("paths_" + mapName + ".txt");
    if (std::getenv("KESTRAVA_WRITE_GOLDEN")) {
        std::ofstream(file) << actual;
        GTEST_SKIP() << "wrote " << file;
    }
    const std::string expected = Read(file);
    ASSERT_FALSE(expected.empty()) << file << " is missing";
    std::istringstream want(expected), got(actual);
    std::string wantLine, gotLine;
    int line = 0;
    while (std::getline(want, wantLine)) {
        ++line;
        ASSERT_TRUE(std::getline(got, gotLine)) << "line " << line << " is missing: " << wantLine;
        ASSERT_EQ(gotLine, wantLine) << "line " << line << " of " << file;
    }
    EXPECT_FALSE(std::getline(got, gotLine)) << "extra line: " << gotLine;
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, PathGoldenTest, ::testing::Values("battle_default", "fixture_small"));

}  // namespace
