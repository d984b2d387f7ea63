// A battle map file: reading and checking its two grid set-ups, and building the grids from them.
#include "battle/units/BattleMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "battle/units/PathGrid.h"
#include "battle/units/PathRequestManager.h"
#include "battle/units/Pathfinding.h"
#include "engine/GameObject.h"
#include "engine/JsonFile.h"
#include "engine/JsonMembers.h"
#include "engine/Paths.h"
#include "engine/render/Tilemap.h"

namespace {

using nlohmann::json;

// The longest side of a grid: a larger scan box would cost memory beyond any battle field.
constexpr int64_t kMaxGridSide = 1000;
// How far from 0 a floor layer may reach, and how many rows and cells a row it may have.
constexpr int kMaxFloorSide = 100000;

// Checks one grid's description and fills out as it goes, stopping at the first problem with the
// key put before the reason. After a failure out may be half filled, so the caller has to drop it,
// as Parse does by returning none.
bool ReadGrid(const engine::JsonMembers& map, const json& tileNames, const char* key,
              BattleMap::GridSetup& out, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = std::string(key) + ": " + why;
        return false;
    };
    if (!map.Has(key) || map.Object(key).empty())
        return fail("missing");
    const json& g = map.Object(key);
    // A missing origin becomes an empty list here and then fails the size check, so it needs no
    // test of its own. The same trick serves scan and floor below.
    const json& origin = g.value("origin", json::array());
    if (!origin.is_array() || origin.size() != 2 || !origin[0].is_number() || !origin[1].is_number()) {
        return fail("origin must be [x, y]");
    }
    out.floor.origin = engine::Vector3(origin[0].get<float>(), origin[1].get<float>(), 0.0f);
    const json& scan = g.value("scan", json::object());
    int64_t box[4] = {};
    const char* const fields[4] = {"startX", "startY", "finishX", "finishY"};
    for (int i = 0; i < 4; ++i) {
        // If scan is not an object, the iterator is set to end, so a wrong kind is reported just
        // like a missing field.
        const auto it = scan.is_object() ? scan.find(fields[i]) : scan.end();
        if (it == scan.end() || !it->is_number_integer())
            return fail("scan needs integer " + std::string(fields[i]));
        // Read wide and bounded before any size is worked out from it.
        box[i] = it->is_number_unsigned()
                     ? static_cast<int64_t>(std::min<uint64_t>(it->get<uint64_t>(), kMaxGridSide + 1))
                     : it->get<int64_t>();
        if (box[i] < -kMaxGridSide || box[i] > kMaxGridSide)
            return fail(fmt::format("scan {} is {}; a grid side has at most {} cells", fields[i], box[i],
                                    kMaxGridSide));
    }
    // The grid's size is |start| + |finish|, which is the box's extent only when the box straddles 0.
    if (box[0] > 0 || box[2] < 0 || box[1] > 0 || box[3] < 0)
        return fail("scan box must straddle 0 (start <= 0 <= finish)");
    // Each end may be in range while the box is still too wide: -600 to 600 is 1200 and is
    // refused, -600 to 400 is exactly 1000 and passes.
    if (box[2] - box[0] > kMaxGridSide || box[3] - box[1] > kMaxGridSide) {
        return fail(fmt::format("scan box is {} x {} cells; a grid side has at most {} cells",
                                box[2] - box[0], box[3] - box[1], kMaxGridSide));
    }
    // Narrowing to int loses nothing now, since all four values lie within 1000 of 0.
    out.scanStartX = static_cast<int>(box[0]);
    out.scanStartY = static_cast<int>(box[1]);
    out.scanFinishX = static_cast<int>(box[2]);
    out.scanFinishY = static_cast<int>(box[3]);
    // The key is optional; without it the set-up keeps its default.
    if (g.contains("deployLines")) {
        const json& lines = g["deployLines"];
        // A value counts as whole when it is stored unsigned, or signed but not negative. This is
        // settled before the unsigned read below, where -1 would become a huge number.
        const bool whole =
            lines.is_number_unsigned() || (lines.is_number_integer() && lines.get<int64_t>() >= 0);
        if (!whole || lines.get<uint64_t>() > static_cast<uint64_t>(kMaxGridSide))
            return fail("deployLines must be a whole number up to the grid's side");
        out.deployLines = lines.get<int>();
    }
    const json& layer = g.value("floor", json::object());
    if (!layer.is_object() || !layer.contains("rows") || !layer["rows"].is_array())
        return fail("floor.rows missing");
    const engine::JsonMembers floor(layer, map.Where(key) + ".floor");
    const int x0 = floor.Int("x", 0);
    const int y0 = floor.Int("y", 0);
    // Bounding the corner here and the row and cell counts below keeps the sums in the loop within
    // 200000 of 0, so they cannot overflow an int.
    if (x0 < -kMaxFloorSide || x0 > kMaxFloorSide || y0 < -kMaxFloorSide || y0 > kMaxFloorSide)
        return fail(fmt::format("floor x and y must lie within {} cells of 0", kMaxFloorSide));
    const json& rows = layer["rows"];
    if (rows.size() > static_cast<size_t>(kMaxFloorSide))
        return fail(fmt::format("floor has {} rows; at most {}", rows.size(), kMaxFloorSide));
    const int rowCount = static_cast<int>(rows.size());
    for (int i = 0; i < rowCount; ++i) {
        if (!rows[i].is_string())
            return fail("floor.rows must be texts");
        const std::string row = rows[i].get<std::string>();
        if (row.size() > static_cast<size_t>(kMaxFloorSide))
            return fail(fmt::format("floor row {} has {} cells; at most {}", i, row.size(), kMaxFloorSide));
        // The floor's y is thus that of the bottom row: with y = -1 and three rows, the first text
        // lands on 1 and the last on -1.
        const int y = y0 + (rowCount - 1 - i);  // the first row is the top one
        for (int k = 0; k < static_cast<int>(row.size()); ++k) {
            const char c = row[static_cast<size_t>(k)];
            // A dot or a space leaves a hole: no tile is stored, but the column still counts, so
            // rows can be indented to line up.
            if (c == '.' || c == ' ')
                continue;
            const std::string symbol(1, c);
            // An unknown symbol fails the whole map, so a typing error in a row does not pass for
            // a hole.
            if (!tileNames.contains(symbol) || !tileNames[symbol].is_string()) {
                return fail("tile symbol '" + symbol + "' has no name in tileNames");
            }
            out.floor.tiles[{x0 + k, y}] = tileNames[symbol].get<std::string>();
        }
    }
    return true;
}

// A grid object at the grid's origin with a layout grid, the floor layer under it and the floor reader.
TilemapFloor* PlaceFloor(const BattleMap::GridSetup& setup, const std::string& name,
                         engine::GameObject* parent, engine::GameObject*& object) {
    // The new object goes back through the reference parameter, as the return value is taken by
    // the floor reader; Place needs both.
    object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(setup.floor.origin);
    object->AddComponent<engine::Grid>();
    engine::GameObject* floorObject = engine::GameObject::Create("floor", object);
    auto* tilemap = floorObject->AddComponent<engine::Tilemap>();
    // Cells keep the numbers they have in the file; the grid object's position carries the origin,
    // so it is not added here.
    for (const auto& [cell, tile] : setup.floor.tiles)
        tilemap->SetTile({cell.first, cell.second, 0}, tile);
    return object->AddComponent<TilemapFloor>(tilemap);
}

void SetUp(const BattleMap::GridSetup& setup, const GridFloor* floor, PathGrid& grid, bool isBattleField,
           const std::string& name) {
    grid.label = name;
    grid.isBattleField = isBattleField;
    grid.gridBase = setup.floor.origin;
    // Without a placed floor the grid reads this set-up's own layer through a pointer, so the map
    // must then outlive the grid.
    grid.floor = floor ? floor : &setup.floor;
    grid.scanStartX = setup.scanStartX;
    grid.scanStartY = setup.scanStartY;
    grid.scanFinishX = setup.scanFinishX;
    grid.scanFinishY = setup.scanFinishY;
    // Comes last, so that the floor, the origin and the scan box are all in place when the grid is
    // built.
    grid.Build();
}

}  // namespace

LayerCell BattleMapLayer::WorldToCell(engine::Vector3 position) const {
    // Rounds down instead of cutting off the fraction: with the origin at 1, x = 0.5 gives -0.5
    // and so cell -1, where a plain cast would give 0 and merge two cells.
    return {static_cast<int>(std::floor(position.x - origin.x)),
            static_cast<int>(std::floor(position.y - origin.y))};
}

std::string BattleMapLayer::TileName(int x, int y) const {
    auto it = tiles.find({x, y});
    // An empty name stands for a cell without a tile, which covers both holes and points outside
    // the layer.
    return it == tiles.end() ? std::string() : it->second;
}

std::optional<BattleMap> BattleMap::Parse(const json& j, std::string& error, const std::string& source) {
    if (!j.is_object()) {
        error = "a map is a JSON object";
        return std::nullopt;
    }
    const engine::JsonMembers members(j, source);
    BattleMap map;
    map.name = members.String("name");
    const json& tileNames = members.Object("tileNames");
    // Both grids share one table of tile names. The bench is read only when the field was good, so
    // error describes a single problem.
    if (!ReadGrid(members, tileNames, "field", map.field, error) ||
        !ReadGrid(members, tileNames, "bench", map.bench, error)) {
        return std::nullopt;
    }
    return map;
}

std::optional<BattleMap> BattleMap::Load(const std::string& path, std::string& error) {
    std::optional<json> j = engine::JsonFile::Read(path, &error);
    if (!j) {
        error = path + ": " + error;
        return std::nullopt;
    }
    auto map = Parse(*j, error, path);
    // Parse knows only the place inside the map, so the path is put in front here, as it is for a
    // file that cannot be read.
    if (!map)
        error = path + ": " + error;
    return map;
}

std::string BattleMap::PathOf(const std::string& mapName) {
    return (engine::Paths::ContentDir() / "maps" / (mapName + ".json")).string();
}

// The order follows what each step needs: floors before the grids that read them, the battle grid
// before the pathfinder that takes it, and the pathfinder before the request manager. The new
// components sit on objects created under parent; of the two grids, only the field gets a
// pathfinder.
BattleMap::Placed BattleMap::Place(engine::GameObject* parent) const {
    Placed placed;
    placed.fieldFloor = PlaceFloor(field, "BattleGrid", parent, placed.field);
    placed.benchFloor = PlaceFloor(bench, "DeployGrid", parent, placed.bench);
    placed.battleGrid = placed.field->AddComponent<PathGrid>();
    SetUpField(*placed.battleGrid, placed.fieldFloor);
    placed.deployGrid = placed.bench->AddComponent<PathGrid>();
    SetUpBench(*placed.deployGrid, placed.benchFloor);
    placed.pathfinding = placed.field->AddComponent<Pathfinding>(placed.battleGrid);
    placed.pathRequests = placed.field->AddComponent<PathRequestManager>(placed.pathfinding);
    return placed;
}

// Can also be called without Place: a null floor makes the grid read the map's own layer, so no
// tilemap is needed.
void BattleMap::SetUpField(PathGrid& grid, const GridFloor* floor) const {
    SetUp(field, floor, grid, true, name + " BattleGrid");
}

// Differs from the field in its set-up, its label and the false flag, which tells the grid that it
// is not the battle field.
void BattleMap::SetUpBench(PathGrid& grid, const GridFloor* floor) const {
    SetUp(bench, floor, grid, false, name + " DeployGrid");
}
