// Map files to grids and tile layers.
#include "engine/render/TileMapLoader.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/render/Tilemap.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

namespace {
// Builds a grid object with one tile map child per layer from JSON text. Load checks the map name
// and forms the path, LoadFile reads the file, and FromJsonText creates the objects, so each entry
// point hands on to the next. The readers of vectors and layers report bad data by throwing JSON
// exceptions, which FromJsonText catches in one place to log the error, destroy what it has built
// and answer null. Absent optional keys take defaults instead.
Vector3 ReadVector(const nlohmann::json& j, const char* key, Vector3 fallback) {
    if (!j.contains(key))
        return fallback;
    const auto& v = j.at(key);
    if (!v.is_array() || v.size() < 2)
        throw nlohmann::json::type_error::create(302, std::string(key) + " needs [x, y]", &v);
    return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0.0f};
}

void ReadLayer(const nlohmann::json& layer, Tilemap& map) {
    map.SetSortingOrder(layer.value("sortingOrder", 0));
    for (const auto& fill : layer.value("fills", nlohmann::json::array())) {
        const int x0 = fill.at("x").get<int>(), y0 = fill.at("y").get<int>();
        const int w = fill.at("width").get<int>(), h = fill.at("height").get<int>();
        const std::string tile = fill.at("tile").get<std::string>();
        // The product is taken in long long because it can exceed an int: 100000 by 100000 is ten
        // thousand million. The limit holds for one fill, not for the layer; a width or height of
        // zero places nothing.
        if (w < 0 || h < 0 || static_cast<long long>(w) * h > 1'000'000)
            throw nlohmann::json::other_error::create(501, "fill area out of range", &fill);
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                map.SetTile({x, y, 0}, tile);
    }
    // Single tiles come after the fills, so they replace filled cells. An empty tile name clears
    // its cell, which can cut a hole in a fill.
    for (const auto& t : layer.value("tiles", nlohmann::json::array()))
        map.SetTile({t.at("x").get<int>(), t.at("y").get<int>(), 0}, t.at("tile").get<std::string>());
}
}  // namespace

GameObject* TileMapLoader::FromJsonText(std::string_view text, std::string_view name, GameObject* parent) {
    // With exceptions switched off, a syntax error gives a discarded value; this call stands
    // outside the try block, so it must not throw for one.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error("Map {}: the file is not a JSON object", name);
        return nullptr;
    }
    // Declared outside the try block so that the handler can destroy a half-built map.
    GameObject* root = nullptr;
    try {
        // The header values are read before the first object is created, so an error in them
        // leaves nothing to destroy.
        const Vector3 cellSize = ReadVector(j, "cellSize", {1.0f, 1.0f, 0.0f});
        const Vector3 cellGap = ReadVector(j, "cellGap", {});
        const Vector3 origin = ReadVector(j, "origin", {});
        const nlohmann::json layers = j.value("layers", nlohmann::json::array());
        root = GameObject::Create(std::string(name), parent);
        auto* grid = root->AddComponent<Grid>();
        grid->SetCellSize(cellSize);
        grid->SetCellGap(cellGap);
        // The origin is a local position, so it counts from the parent when one is given.
        root->transform()->SetLocalPosition(origin);
        for (const auto& layer : layers) {
            // The layer hangs below the root, where its Tilemap finds the Grid by searching its
            // parents. A layer without a name throws and fails the whole map.
            GameObject* child = GameObject::Create(layer.at("name").get<std::string>(), root);
            ReadLayer(layer, *child->AddComponent<Tilemap>());
        }
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Map {}: broken map file ({})", name, e.what());
        if (root)
            GameObject::Destroy(root);
        return nullptr;
    }
    return root;
}

GameObject* TileMapLoader::LoadFile(const std::filesystem::path& file, GameObject* parent) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Map file {} not found", file.string());
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The root takes the file name without folder and extension: "maps/forest.json" gives
    // "forest".
    return FromJsonText(text.str(), file.stem().string(), parent);
}

GameObject* TileMapLoader::Load(std::string_view mapName, GameObject* parent) {
    // Testing for an empty name first keeps front() valid. A leading slash would make the path
    // absolute, and joining it would discard the content folder. Forward slashes inside are
    // accepted, so "caves/lower" reads maps/caves/lower.json.
    if (mapName.empty() || mapName.find("..") != std::string_view::npos || mapName.front() == '/' ||
        mapName.find('\\') != std::string_view::npos) {
        Log::Error("Map name \"{}\" refused", mapName);
        return nullptr;
    }
    return LoadFile(Paths::ContentDir() / "maps" / (std::string(mapName) + ".json"), parent);
}

}  // namespace engine
