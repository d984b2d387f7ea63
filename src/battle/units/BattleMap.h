// A battle map file (content/maps/*.json): the floor tile layers, scan boxes and origins of the field and
// bench grids, and their deploy rows; it sets up both grids.
//
// File format: {"name", "tileNames": {symbol: tile name}, "field": GRID, "bench": GRID}, where GRID is
//   "origin": [x, y]      world position of layer cell (0, 0)'s lower-left corner; cells are 1 unit wide
//   "scan": {"startX", "startY", "finishX", "finishY"}   the scan box in layer cells, start <= 0 <= finish
//   "deployLines": n      the grid's default number of deploy rows (optional)
//   "floor": {"x", "y", "rows": [text, ...]}   the floor layer: row texts from the top row down, the
//                         bottom row at layer row y, the first character at layer column x; '.' or ' '
//                         is no tile, any other symbol a tile named in tileNames
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "battle/units/GridFloor.h"
#include "battle/units/TilemapFloor.h"

namespace engine {
class GameObject;
}
class PathGrid;
class Pathfinding;
class PathRequestManager;

// One floor layer: named tiles on integer layer cells, one world unit per cell from its origin.
class BattleMapLayer : public GridFloor {
public:
    engine::Vector3 origin;
    std::map<std::pair<int, int>, std::string> tiles;  // layer cell -> tile name

    bool HasTile(int x, int y) const override { return tiles.count({x, y}) > 0; }
    LayerCell WorldToCell(engine::Vector3 position) const override;
    // The tile name at a cell, empty when none.
    std::string TileName(int x, int y) const;
};

class BattleMap {
public:
    struct GridSetup {
        BattleMapLayer floor;
        int scanStartX = 0, scanStartY = 0, scanFinishX = 0, scanFinishY = 0;
        int deployLines = 0;
    };

    std::string name;
    GridSetup field;
    GridSetup bench;

    // Reads a map file; on failure returns none and sets error to a readable reason.
    static std::optional<BattleMap> Load(const std::string& path, std::string& error);
    // Reads a map from its JSON value, read from `source` (named in log lines of members of the wrong type).
    static std::optional<BattleMap> Parse(const nlohmann::json& json, std::string& error,
                                          const std::string& source = "battle map");
    // The path of a map of content/maps by name.
    static std::string PathOf(const std::string& mapName);

    // The map placed in a scene: per grid an object at the grid's origin with a layout grid and, under
    // it, the floor tile layer the engine draws; the floors read those layers.
    // The field object also carries the path search and its request front. Both grids are built; the
    // deploy zones are the battle flow's to mark.
    struct Placed {
        engine::GameObject* field = nullptr;
        engine::GameObject* bench = nullptr;
        PathGrid* battleGrid = nullptr;
        PathGrid* deployGrid = nullptr;
        TilemapFloor* fieldFloor = nullptr;
        TilemapFloor* benchFloor = nullptr;
        Pathfinding* pathfinding = nullptr;
        PathRequestManager* pathRequests = nullptr;
    };
    Placed Place(engine::GameObject* parent) const;

    // Gives a grid its set-up (floor, origin, scan box, kind, name) and builds its cells, reading the
    // given floor or else the map's own layer. The floor must outlive the grid, which keeps a pointer.
    void SetUpField(PathGrid& grid, const GridFloor* floor = nullptr) const;
    void SetUpBench(PathGrid& grid, const GridFloor* floor = nullptr) const;
};
