// Tile maps: loading layers from a map file, cell and world conversions, bounds, broken files.
#include "engine/render/TileMapLoader.h"
#include "engine/render/Tilemap.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Builds tile grids from JSON text or map files and checks which cells are filled and how cells
// map to world positions. The loader answers a grid object with one child per layer, found by
// name, and each child carries a tilemap. Input it cannot use gives null instead of a partial
// grid.
class TileMapTest : public WorldTest {};

TEST_F(TileMapTest, LayersFillsAndConversions) {
    GameObject* grid = TileMapLoader::FromJsonText(R"({
        "cellSize": [0.5, 0.5], "origin": [-1, -2],
        "layers": [
            {"name": "Floor", "fills": [{"x": 0, "y": 0, "width": 4, "height": 3, "tile": "floor"}]},
            {"name": "Walls", "sortingOrder": 5, "tiles": [{"x": 2, "y": 1, "tile": "rock"}]}
        ]})",
                                                   "demo");
    ASSERT_NE(grid, nullptr);
    auto* floor = grid->Find("Floor")->GetComponent<Tilemap>();
    auto* walls = grid->Find("Walls")->GetComponent<Tilemap>();
    EXPECT_EQ(floor->tileCount(), 12);
    // A width of 4 from x = 0 fills 0 to 3, so (3, 2) is the last cell and x = 4 lies outside.
    EXPECT_TRUE(floor->HasTile({3, 2, 0}));
    EXPECT_FALSE(floor->HasTile({4, 0, 0}));
    EXPECT_EQ(walls->GetTile({2, 1, 0}), "rock");
    EXPECT_EQ(walls->GetTile({0, 0, 0}), "");
    EXPECT_EQ(walls->sortingOrder(), 5);
    EXPECT_EQ(floor->cellBounds().size, (Vector3Int{4, 3, 1}));

    // Origin plus cell times size: -1 + 2 * 0.5 = 0 and -2 + 1 * 0.5 = -1.5. The centre adds half
    // a cell, 0.25, on each axis.
    EXPECT_EQ(floor->CellToWorld({2, 1, 0}), (Vector3{0.0f, -1.5f, 0.0f}));
    EXPECT_EQ(floor->GetCellCenterWorld({0, 0, 0}), (Vector3{-0.75f, -1.75f, 0.0f}));
    // Going back, (-0.01 + 1) / 0.5 = 1.98 and (-1.49 + 2) / 0.5 = 1.02, both floored to 1.
    EXPECT_EQ(floor->WorldToCell({-0.01f, -1.49f, 0.0f}), (Vector3Int{1, 1, 0}));
    EXPECT_EQ(floor->WorldToCell({-1.01f, 0, 0}), (Vector3Int{-1, 4, 0}));  // floors, not truncates
    // Row 3 and the outer columns hold no tiles, so the conversions must work beyond the filled
    // area too.
    for (int x = -2; x < 6; ++x)
        EXPECT_EQ(floor->WorldToCell(floor->GetCellCenterWorld({x, 3, 0})), (Vector3Int{x, 3, 0}));
}

TEST_F(TileMapTest, BrokenOrMissingFilesAnswerNone) {
    EXPECT_EQ(TileMapLoader::FromJsonText("{", "x"), nullptr);
    // Valid JSON, but the tile has neither y nor a tile name, and one such entry rejects the whole
    // map.
    EXPECT_EQ(TileMapLoader::FromJsonText(R"({"layers": [{"tiles": [{"x": 1}]}]})", "x"), nullptr);
    EXPECT_EQ(TileMapLoader::Load("no_such_map"), nullptr);
    EXPECT_EQ(TileMapLoader::Load("../secrets"), nullptr);
    ASSERT_NE(TileMapLoader::Load("demo"), nullptr);
}

}  // namespace
