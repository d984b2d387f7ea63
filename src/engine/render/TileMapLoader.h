// Builds a grid with one tile map per layer from a map file of content/maps/ (format in
// content/maps/README.md).
#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

class GameObject;

class TileMapLoader {
public:
    // The map "battle01" is content/maps/battle01.json. Answers the grid object (named after the map,
    // one child per layer), or null (logged) when the file is missing or broken.
    static GameObject* Load(std::string_view mapName, GameObject* parent = nullptr);
    static GameObject* LoadFile(const std::filesystem::path& file, GameObject* parent = nullptr);
    static GameObject* FromJsonText(std::string_view json, std::string_view name,
                                    GameObject* parent = nullptr);
};

}  // namespace engine
