// The battle grid's cells: coordinates from the scan box, lookups, depth, deploy zone and bulk clears.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "base/GridLocation.h"
#include "battle/units/PathRequestManager.h"
#include "engine/GameObject.h"
#include "engine/Paths.h"
#include "engine/World.h"

#include "BoardFixture.h"

namespace {

using Side = Character::Side;

// In this field gridX is cellX + 3 and gridY is cellY + 4, which makes the first cell of the scan
// box (1, 1). A hole leaves a gap in the numbering: 5 x 6 = 30 cells less (3, 4) make 29.
TEST_F(BoardTest, CellsTakeTheirCoordinatesFromTheScanBoxAndKeepThemAcrossHoles) {
    EXPECT_EQ(field.gridSizeX, 5);
    EXPECT_EQ(field.gridSizeY, 6);
    EXPECT_EQ(field.nodeList().size(), 29u);
    EXPECT_EQ(field.GetNode(3, 4), nullptr);  // the hole

    Node* n = field.GetNode(3, 5);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->ID(), "3_5");
    EXPECT_EQ(n->cellX, 0);
    EXPECT_EQ(n->cellY, 1);
    EXPECT_FLOAT_EQ(n->worldPosition.x, 0.5f);
    EXPECT_FLOAT_EQ(n->worldPosition.y, 1.5f);
    EXPECT_TRUE(n->isBattleField);
    EXPECT_FALSE(bench.nodeList().front()->isBattleField);

    // Creation order: by column, then by row.
    const auto& list = field.nodeList();
    // Strict order between neighbours proves the whole list sorted and free of repeats. Queries
    // that settle ties by cell order depend on it.
    for (size_t i = 1; i < list.size(); ++i) {
        bool ordered = list[i - 1]->gridX < list[i]->gridX ||
                       (list[i - 1]->gridX == list[i]->gridX && list[i - 1]->gridY < list[i]->gridY);
        EXPECT_TRUE(ordered) << list[i]->ID();
    }
    // (0.9, 1.1) lies in the same unit square as the centre (0.5, 1.5). (0.5, 0.5) is the hole,
    // and (40, 0) is off the grid.
    EXPECT_EQ(field.NodeFromWorldPoint({0.9f, 1.1f, 0}), n);
    EXPECT_EQ(field.NodeFromWorldPoint({0.5f, 0.5f, 0}), nullptr);
    EXPECT_EQ(field.NodeFromWorldPoint({40, 0, 0}), nullptr);
}

// The marker is on where gridX + gridY is even: 2 for 1_1, but 3 for 1_2 and 2_1. The grid is
// never handed tiles, yet SetUpBench reaches its GetTile, so tiles must be built before that call.
TEST_F(BoardTest, BlockMarkerFollowsTheCheckerboard) {
    struct TileBoard : FakeBoard {
        std::vector<std::pair<std::string, bool>> made;
        Tile* GetTile(Node& cell, bool showBlock) override {
            made.emplace_back(cell.ID(), showBlock);
            return nullptr;
        }
    } tiles;
    PathGrid grid;
    map.SetUpBench(grid);
    ASSERT_EQ(tiles.made.size(), 14u);
    EXPECT_EQ(tiles.made[0], std::make_pair(std::string("1_1"), true));
    EXPECT_EQ(tiles.made[1], std::make_pair(std::string("1_2"), false));
    EXPECT_EQ(tiles.made[2], std::make_pair(std::string("2_1"), false));
}

// Reversed row y is row gridSizeY + 1 - y: of six rows, 1 becomes 6 and 3 becomes 4.
TEST_F(BoardTest, ReverseRowsCountFromTheTop) {
    EXPECT_EQ(field.GetNode(2, 1, true), field.GetNode(2, 6));
    EXPECT_EQ(field.GetNode(2, 6, true), field.GetNode(2, 1));
    EXPECT_EQ(field.GetNode(3, 3, true), nullptr);  // row 4 of column 3 is the hole
}

TEST_F(BoardTest, KeysParseStrictlyAndAnythingElseFindsNoCell) {
    EXPECT_EQ(field.GetNode("3_5"), field.GetNode(3, 5));
    EXPECT_EQ(field.GetNode("1_1"), field.GetNode(1, 1));
    // A key is digits, one underscore and digits; spaces, signs, decimals and numbers too large
    // for an int are refused. 0_0 is well formed but lies outside the grid, whose first cell is
    // 1_1.
    for (const char* bad : {"", "3", "35", "3_", "_5", "3__5", "3_5_", "a_b", " 3_5", "3_5 ", "+3_5", "3_5x",
                            "3.0_5", "99999999999_1", "3_-1", "0_0"}) {
        EXPECT_EQ(field.GetNode(bad), nullptr) << bad;
    }
}

// Going up a row takes off 70, as much as seven columns add, so on this seven-column grid (7, 2)
// at 1340 still draws behind (1, 1) at 1350. An eighth column would reach 1350 in row 2 and tie
// with it.
TEST(PathGridDepth, RowsFurtherUpDrawBehindAndDepthRisesAlongARow) {
    nlohmann::json j = nlohmann::json::parse(R"({
      "tileNames": {"#": "t"},
      "field": {"origin": [0, 0], "scan": {"startX": 0, "startY": 0, "finishX": 7, "finishY": 20},
                "floor": {"x": 0, "y": 0, "rows": []}},
      "bench": {"origin": [0, -5], "scan": {"startX": 0, "startY": 0, "finishX": 1, "finishY": 1},
                "floor": {"x": 0, "y": 0, "rows": ["#"]}}})");
    std::vector<std::string> rows(20, "#######");
    j["field"]["floor"]["rows"] = rows;
    std::string error;
    auto map = BattleMap::Parse(j, error);
    ASSERT_TRUE(map) << error;
    PathGrid grid;
    map->SetUpField(grid);
    EXPECT_EQ(grid.GetDepth(grid.GetNode(1, 20)->worldPosition), 20);
    EXPECT_EQ(grid.GetDepth(grid.GetNode(7, 1)->worldPosition), 1410);
    EXPECT_EQ(grid.GetDepth({-5, -5, 0}), PathGrid::depthMin);
    EXPECT_EQ(BattleBoard::GetDepth(*grid.GetNode(2, 3)), 2 * 10 - 3 * 70 + 1410);
}

// Each returned cell is filled before the next call, so the list is the full order of preference:
// column 4, then 3 before 5, 2 before 6 and 1 before 7, with row 2 used only once row 1 is full.
TEST_F(BoardTest, EmptyDeployCellIsLowestRowThenNearestColumnZeroThenLeftmost) {
    std::vector<std::string> order;
    for (int i = 0; i < 14; ++i) {
        Node* cell = bench.GetEmptyDeployNode();
        ASSERT_NE(cell, nullptr);
        order.push_back(cell->ID());
        board.Place(cell, Side::PLAYER);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"4_1", "3_1", "5_1", "2_1", "6_1", "1_1", "7_1", "4_2", "3_2",
                                               "5_2", "2_2", "6_2", "1_2", "7_2"}));
    EXPECT_EQ(bench.GetEmptyDeployNode(), nullptr);
}

TEST_F(BoardTest, AnItemMakesADeployCellTaken) {
    board.Lay(bench.GetNode(4, 1), BattleItem::Data(CostItem::Data()));
    EXPECT_EQ(bench.GetEmptyDeployNode(), bench.GetNode(3, 1));
}

// Four units stand on the field and one counts: (2, 2) is left out for its resName, (4, 1) as a
// tower and (3, 5) for standing above the two deploy rows. ShowDeploy(5) raises the zone to row 5,
// which brings (3, 5) in and makes 2.
TEST_F(BoardTest, DeployZoneAndCountLeaveOutTowersTheDoppelgangerAndUpperRows) {
    EXPECT_TRUE(field.GetNode(1, 2)->isDeployTile);
    EXPECT_FALSE(field.GetNode(1, 3)->isDeployTile);
    board.Place(field.GetNode(1, 1), Side::PLAYER);
    board.Place(field.GetNode(2, 2), Side::PLAYER)->data()->resName = "dopple";
    board.Place(field.GetNode(3, 5), Side::PLAYER);
    board.units.push_back(std::make_unique<Character>(Character::Kind::Tower));
    field.GetNode(4, 1)->SetCharacter(board.units.back().get());
    EXPECT_EQ(field.DeployCount(), 1);

    field.ShowDeploy(5);
    EXPECT_EQ(field.DeployCount(), 2);
    field.HideDeploy();
    EXPECT_TRUE(field.GetNode(1, 5)->isDeployTile);  // hiding the markers keeps the zone
}

// An item on the cell separates the two tests: it refuses a unit but takes another item. A tower
// refuses both, and so does an empty field cell in row 3, above the deploy zone.
TEST_F(BoardTest, DeployTestsRefuseTowersItemsAndCellsOutsideTheZone) {
    Node* cell = bench.GetNode(1, 1);
    EXPECT_TRUE(cell->CanDeployCharacter());
    EXPECT_TRUE(cell->CanDeployBattleItem());
    board.Lay(cell, BattleItem::Data(CostItem::Data()));
    EXPECT_FALSE(cell->CanDeployCharacter());
    EXPECT_TRUE(cell->CanDeployBattleItem());

    board.units.push_back(std::make_unique<Character>(Character::Kind::Tower));
    bench.GetNode(2, 1)->SetCharacter(board.units.back().get());
    EXPECT_FALSE(bench.GetNode(2, 1)->CanDeployCharacter());
    EXPECT_FALSE(bench.GetNode(2, 1)->CanDeployBattleItem());
    EXPECT_FALSE(field.GetNode(1, 3)->CanDeployCharacter());
    EXPECT_FALSE(field.GetNode(1, 3)->CanDeployBattleItem());
}

// SetCharacter with a unit also writes the unit's node and depth; with null it frees the cell but
// leaves the unit's node pointing there. So unit->node alone does not prove that the cell holds
// the unit.
TEST_F(BoardTest, SettingAnOccupantLinksTheUnitAndClearingKeepsItsLink) {
    Character* unit = board.Place(field.GetNode(2, 3), Side::PLAYER);
    EXPECT_EQ(unit->node, field.GetNode(2, 3));
    EXPECT_EQ(unit->depth, BattleBoard::GetDepth(*field.GetNode(2, 3)));
    EXPECT_FALSE(field.GetNode(2, 3)->isWalkable());
    field.GetNode(2, 3)->SetCharacter(nullptr);
    EXPECT_TRUE(field.GetNode(2, 3)->isWalkable());
    EXPECT_EQ(unit->node, field.GetNode(2, 3));
    field.GetNode(2, 4)->SetObstacle(SomeObstacle());
    EXPECT_FALSE(field.GetNode(2, 4)->isWalkable());
}

// Three bench cells are occupied and two are listed. Order follows the cells, not the placing: 1_1
// was filled after 3_2 and comes first. The unit's record is compared by address, so a copy would
// fail.
TEST_F(BoardTest, DeployDataListsOccupiedDeployCellsInCellOrderWithTheRecordsThemselves) {
    Character* unit = board.Place(bench.GetNode(3, 2), Side::PLAYER);
    CostItem::Data cost;
    cost.amount = 4;
    board.Lay(bench.GetNode(1, 1), BattleItem::Data(cost));
    // A tower is no part of the formation.
    board.units.push_back(std::make_unique<Character>(Character::Kind::Tower));
    bench.GetNode(2, 1)->SetCharacter(board.units.back().get());
    auto cells = bench.GetDeployData();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].first, "1_1");
    EXPECT_EQ(cells[0].second.character, nullptr);
    ASSERT_TRUE(cells[0].second.battleItem && cells[0].second.battleItem->data);
    EXPECT_EQ(cells[0].second.battleItem->data->amount, 4);
    EXPECT_EQ(cells[1].first, "3_2");
    EXPECT_EQ(cells[1].second.character, unit->data());
    EXPECT_FALSE(cells[1].second.battleItem);
}

// Clearing must empty the cells and also hand the occupants back: the board counts 2 units and 1
// item. Emptying the cells alone would leave both counters short.
TEST_F(BoardTest, BulkClearsReturnEverythingToThePools) {
    board.Place(bench.GetNode(1, 1), Side::PLAYER);
    board.Place(bench.GetNode(2, 1), Side::PLAYER);
    board.Lay(bench.GetNode(3, 1), BattleItem::Data(CostItem::Data()));
    field.GetNode(1, 1)->SetObstacle(SomeObstacle());
    bench.ClearCharacters();
    bench.ClearBattleItem();
    field.ClearObstacles();
    EXPECT_EQ(board.pooledUnits, 2);
    EXPECT_EQ(board.pooledItems, 1);
    EXPECT_EQ(bench.GetCharacterNodes(Side::NONE).size(), 0u);
    EXPECT_EQ(bench.GetNode(3, 1)->battleItem, nullptr);
    EXPECT_EQ(field.GetNode(1, 1)->obstacle(), nullptr);
}

TEST(BattleMapLoad, BrokenMapsAreRefusedWithAReason) {
    const char* base = R"({"tileNames": {"#": "t"},
        "field": {"origin": [0, 0], "scan": {"startX": -1, "startY": -1, "finishX": 1, "finishY": 1},
                  "floor": {"x": -1, "y": -1, "rows": ["##", "##"]}},
        "bench": {"origin": [0, -5], "scan": {"startX": 0, "startY": 0, "finishX": 1, "finishY": 1},
                  "floor": {"x": 0, "y": 0, "rows": ["#"]}}})";
    // The unchanged base must parse first, so that a refusal below can only come from the one
    // value that was altered.
    std::string error;
    ASSERT_TRUE(BattleMap::Parse(nlohmann::json::parse(base), error)) << error;

    struct Case {
        const char* pointer;
        nlohmann::json value;
        const char* reason;
    };
    // A scan's size is finish minus start: finishX 1000 with startX -1 gives 1001, one over the
    // limit, and 1 minus the smallest int would not even fit an int. A scan start of 1 or a finish
    // of -1 leaves 0 outside the box.
    const std::vector<Case> cases = {
        {"/field/scan/startX", 1, "straddle 0"},
        {"/bench/scan/finishY", -1, "straddle 0"},
        {"/field/scan/finishX", "4", "integer"},
        {"/field/origin", nlohmann::json::array({1}), "origin"},
        {"/field/floor/rows", nlohmann::json::array({"#x"}), "'x'"},
        {"/bench/floor/rows", 3, "rows"},
        {"/bench", nullptr, "bench"},
        // Sizes are refused before any grid is worked out from them.
        {"/field/scan/startX", std::numeric_limits<int>::min(), "at most 1000 cells"},
        {"/field/scan/finishY", 80000, "at most 1000 cells"},
        {"/field/scan/finishX", std::numeric_limits<std::uint64_t>::max(), "at most 1000 cells"},
        {"/field/scan/finishX", 1000, "1001 x 2 cells"},
        {"/field/deployLines", 5000000000LL, "deployLines"},
        {"/field/floor/x", std::numeric_limits<int>::max(), "within"},
        {"/field/floor/rows", nlohmann::json::array({std::string(200000, '#')}), "at most"},
    };
    for (const Case& c : cases) {
        // A fresh copy keeps the cases apart. Writing through a JSON pointer creates a missing
        // member, which is how deployLines, absent from the base, gets in.
        nlohmann::json j = nlohmann::json::parse(base);
        j[nlohmann::json::json_pointer(c.pointer)] = c.value;
        // Without this, a reason left by the case before could satisfy the search below.
        error.clear();
        EXPECT_FALSE(BattleMap::Parse(j, error)) << c.pointer;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.pointer << ": " << error;
    }
    EXPECT_FALSE(BattleMap::Load("/nonexistent/map.json", error));
}

// Optional members of the wrong type read as their defaults: the floor at layer cell 0, no name.
TEST(BattleMapLoad, OptionalMembersOfTheWrongTypeReadAsTheirDefaults) {
    // The floor is one tile at (-1, -1), so where it turns up shows which offset was read: x
    // falling back to 0 moves it to (0, -1). The string "-1" is not converted, and 4294967296 does
    // not fit an int.
    const char* base = R"({"name": "m", "tileNames": {"#": "t"},
        "field": {"origin": [0, 0], "scan": {"startX": -1, "startY": -1, "finishX": 1, "finishY": 1},
                  "floor": {"x": -1, "y": -1, "rows": ["#"]}},
        "bench": {"origin": [0, -5], "scan": {"startX": 0, "startY": 0, "finishX": 1, "finishY": 1},
                  "floor": {"x": 0, "y": 0, "rows": ["#"]}}})";
    struct Case {
        const char* pointer;
        nlohmann::json value;
        std::pair<int, int> fieldTile;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"/field/floor/x", "-1", {0, -1}, "m"},
        {"/field/floor/y", 1.5, {-1, 0}, "m"},
        {"/field/floor/x", 4294967296LL, {0, -1}, "m"},
        {"/field/floor/y", nlohmann::json::object(), {-1, 0}, "m"},
        {"/name", 7, {-1, -1}, ""},
    };
    for (const Case& c : cases) {
        nlohmann::json j = nlohmann::json::parse(base);
        j[nlohmann::json::json_pointer(c.pointer)] = c.value;
        std::string error;
        const auto map = BattleMap::Parse(j, error);
        ASSERT_TRUE(map) << c.pointer << ": " << error;
        EXPECT_TRUE(map->field.floor.HasTile(c.fieldTile.first, c.fieldTile.second)) << c.pointer;
        EXPECT_EQ(map->name, c.name) << c.pointer;
    }
}

TEST(BattleMapLoad, ShippedMapsLoadIntoTheirGrids) {
    for (const char* name : {"battle_default", "fixture_small"}) {
        std::string error;
        auto map = BattleMap::Load(BattleMap::PathOf(name), error);
        ASSERT_TRUE(map) << error;
        PathGrid fieldGrid, benchGrid;
        map->SetUpField(fieldGrid);
        map->SetUpBench(benchGrid);
        EXPECT_FALSE(fieldGrid.nodeList().empty()) << name;
        // The bench needs a tile in every cell of its scan box, hence the equality; the field may
        // have holes and only has to have cells.
        EXPECT_EQ(benchGrid.nodeList().size(), static_cast<size_t>(benchGrid.MaxSize())) << name;
        EXPECT_GT(map->field.deployLines, 0) << name;
    }
}

// The battle flow puts a stage's enemies and obstacles on (x, deploy rows + y) of its location.
TEST(BattleMapLoad, EveryPlacementOfTheGameTablesLandsOnTheDefaultField) {
    std::string error;
    auto map = BattleMap::Load(BattleMap::PathOf("battle_default"), error);
    ASSERT_TRUE(map) << error;
    PathGrid grid;
    map->SetUpField(grid);
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(engine::Paths::ContentDir() / "tables")) {
        std::ifstream in(entry.path());
        // With exceptions off, a file that is not JSON comes back discarded and is skipped, like
        // one without rows.
        nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
        if (table.is_discarded() || !table.contains("rows"))
            continue;
        for (const auto& row : table["rows"]) {
            for (const char* column : {"enemy_locations", "obstacle_locations"}) {
                if (!row.contains(column))
                    continue;
                std::string text = row[column].value("S", "");
                // Splits at commas, with min turning npos into the text's length for the last
                // piece. In a text of 7 characters with a comma at 3, pieces start at 0 and 4, and
                // the next start, 8, ends the loop. An empty text gives one empty piece.
                for (size_t start = 0; start <= text.size();) {
                    size_t comma = std::min(text.find(',', start), text.size());
                    auto cell = GridLocation::Parse(std::string_view(text).substr(start, comma - start));
                    start = comma + 1;
                    if (!cell)
                        continue;
                    ++checked;
                    // y counts upwards from the top of the deploy zone: with two deploy rows, y =
                    // 1 is grid row 3.
                    EXPECT_NE(grid.GetNode(cell->x, map->field.deployLines + cell->y), nullptr)
                        << entry.path().filename() << " " << column << " " << cell->x << "," << cell->y;
                }
            }
        }
    }
    // Skipped files, columns and pieces raise no failure, so without this check a run that found
    // no placements would pass.
    EXPECT_GT(checked, 0);
}

}  // namespace

namespace {

// One map is built twice, through placed tile layers and straight from the file. Cells are
// compared by list index, so the creation order must agree too, not just the set of cells.
TEST(BattleMapScene, GridsBuiltFromThePlacedTileLayersMatchTheFile) {
    engine::World world;
    std::string error;
    auto map = BattleMap::Load(BattleMap::PathOf("fixture_small"), error);
    ASSERT_TRUE(map) << error;
    engine::GameObject* root = engine::GameObject::Create("Map");
    BattleMap::Placed placed = map->Place(root);
    ASSERT_NE(placed.battleGrid, nullptr);
    EXPECT_EQ(placed.fieldFloor->tilemap()->tileCount(), 29);
    EXPECT_EQ(placed.benchFloor->tilemap()->tileCount(), 14);
    EXPECT_EQ(placed.battleGrid->GridName(), "BattleGrid");
    EXPECT_TRUE(placed.battleGrid->isBattleField);
    EXPECT_FALSE(placed.deployGrid->isBattleField);

    PathGrid fromFile;
    map->SetUpField(fromFile);
    const PathGrid& fromScene = *placed.battleGrid;
    ASSERT_EQ(fromScene.nodeList().size(), fromFile.nodeList().size());
    for (size_t i = 0; i < fromFile.nodeList().size(); ++i) {
        const Node* a = fromScene.nodeList()[i];
        const Node* b = fromFile.nodeList()[i];
        EXPECT_EQ(a->ID(), b->ID());
        EXPECT_EQ(a->worldPosition, b->worldPosition);
        EXPECT_EQ(std::make_pair(a->cellX, a->cellY), std::make_pair(b->cellX, b->cellY));
    }
    EXPECT_EQ(fromScene.NodeFromWorldPoint({1.2f, -2.7f, 0}), fromScene.GetNode(4, 1));
    EXPECT_EQ(placed.deployGrid->NodeFromWorldPoint({-2.5f, -10.5f, 0}), placed.deployGrid->GetNode(1, 1));

    // The search on the map object answers requests.
    EXPECT_EQ(PathRequestManager::instance(), placed.pathRequests);
    // The result is read straight after the request, so the callback has to run before RequestPath
    // returns. From (1, 1) to (5, 6) is 4 + 5 = 9 steps without a detour, and the start cell is
    // not part of the path.
    PathResult result;
    PathRequestManager::RequestPath(
        NodePathRequest{fromScene.GetNode(1, 1), fromScene.GetNode(5, 6), nullptr},
        [&](const PathResult& r) { result = r; });
    EXPECT_TRUE(result.success);
    EXPECT_EQ(result.path.size(), 9u);
}

}  // namespace
