// A battle map file: reading and checking its two grid set-ups, and building the grids from them.
#include "battle/units/BattleMap.h"

#include <cmath>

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

bool ReadGrid(const engine::JsonMembers& map, const json& tileNames, const char* key, BattleMap::GridSetup& out,
              std::string& error) {
    auto fail = [&](const std::string& why) {
        error = std::string(key) + ": " + why;
        return false;
    };
    if (!map.Has(key) || map.Object(key).empty())
        return fail("missing");
    const json& g = map.Object(key);
    const json& origin = g.value("origin", json::array());
    if (!origin.is_array() || origin.size() != 2 || !origin[0].is_number() || !origin[1].is_number()) {
        return fail("origin must be [x, y]");
    }
    out.floor.origin = engine::Vector3(origin[0].get<float>(), origin[1].get<float>(), 0.0f);
    const json& scan = g.value("scan", json::object());
    for (const char* field : {"startX", "startY", "finishX", "finishY"}) {
        if (!scan.contains(field) || !scan[field].is_number_integer())
            return fail("scan needs integer " + std::string(field));
    }
    out.scanStartX = scan["startX"].get<int>();
    out.scanStartY = scan["startY"].get<int>();
    out.scanFinishX = scan["finishX"].get<int>();
    out.scanFinishY = scan["finishY"].get<int>();
    // The grid's size is |start| + |finish|, which is the box's extent only when the box straddles 0.
    if (out.scanStartX > 0 || out.scanFinishX < 0 || out.scanStartY > 0 || out.scanFinishY < 0) {
        return fail("scan box must straddle 0 (start <= 0 <= finish)");
    }
    if (g.contains("deployLines")) {
        if (!g["deployLines"].is_number_integer() || g["deployLines"].get<int>() < 0) {
            return fail("deployLines must be a whole number");
        }
        out.deployLines = g["deployLines"].get<int>();
    }
    const json& layer = g.value("floor", json::object());
    if (!layer.is_object() || !layer.contains("rows") || !layer["rows"].is_array())
        return fail("floor.rows missing");
    const engine::JsonMembers floor(layer, map.Where(key) + ".floor");
    const int x0 = floor.Int("x", 0);
    const int y0 = floor.Int("y", 0);
    const json& rows = layer["rows"];
    const int rowCount = static_cast<int>(rows.size());
    for (int i = 0; i < rowCount; ++i) {
        if (!rows[i].is_string())
            return fail("floor.rows must be texts");
        const std::string row = rows[i].get<std::string>();
        const int y = y0 + (rowCount - 1 - i);  // the first row is the top one
        for (int k = 0; k < static_cast<int>(row.size()); ++k) {
            const char c = row[static_cast<size_t>(k)];
            if (c == '.' || c == ' ')
                continue;
            const std::string symbol(1, c);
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
    object = engine::GameObject::Create(name, parent);
    object->transform()->SetPosition(setup.floor.origin);
    object->AddComponent<engine::Grid>();
    engine::GameObject* floorObject = engine::GameObject::Create("floor", object);
    auto* tilemap = floorObject->AddComponent<engine::Tilemap>();
    for (const auto& [cell, tile] : setup.floor.tiles)
        tilemap->SetTile({cell.first, cell.second, 0}, tile);
    return object->AddComponent<TilemapFloor>(tilemap);
}

void SetUp(const BattleMap::GridSetup& setup, const GridFloor* floor, PathGrid& grid, bool isBattleField,
           const std::string& name) {
    grid.label = name;
    grid.isBattleField = isBattleField;
    grid.gridBase = setup.floor.origin;
    grid.floor = floor ? floor : &setup.floor;
    grid.scanStartX = setup.scanStartX;
    grid.scanStartY = setup.scanStartY;
    grid.scanFinishX = setup.scanFinishX;
    grid.scanFinishY = setup.scanFinishY;
    grid.Build();
}

}  // namespace

LayerCell BattleMapLayer::WorldToCell(engine::Vector3 position) const {
    return {static_cast<int>(std::floor(position.x - origin.x)),
            static_cast<int>(std::floor(position.y - origin.y))};
}

std::string BattleMapLayer::TileName(int x, int y) const {
    auto it = tiles.find({x, y});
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
    if (!map)
        error = path + ": " + error;
    return map;
}

std::string BattleMap::PathOf(const std::string& mapName) {
    return (engine::Paths::ContentDir() / "maps" / (mapName + ".json")).string();
}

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

void BattleMap::SetUpField(PathGrid& grid, const GridFloor* floor) const {
    SetUp(field, floor, grid, true, name + " BattleGrid");
}

void BattleMap::SetUpBench(PathGrid& grid, const GridFloor* floor) const {
    SetUp(bench, floor, grid, false, name + " DeployGrid");
}
