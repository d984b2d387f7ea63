// The component of a loaded battle map: its field and bench grids and the template its obstacles come
// from. Every map of content/maps is a template "Prefabs/Battle/Map/" + its name.
#pragma once

#include <filesystem>
#include <string>

#include "engine/Component.h"

class PathGrid;

class Map : public engine::Component {
public:
    static constexpr const char* prePath = "Prefabs/Battle/Map/";

    PathGrid* BattleGrid = nullptr;
    PathGrid* DeployGrid = nullptr;
    // The obstacle template's name under the obstacle folder.
    std::string obstaclePath = "obstacle";
    // The field's deploy rows as the map file gives them.
    int deployLines = 0;

    // Registers a map template for every map file of the folder (a map whose file does not read makes
    // no object, with the reason in the log). Returns how many.
    static int RegisterTemplates(const std::filesystem::path& folder);
    // A plain map name: letters, digits, '_' and '-' only (never a path).
    static bool IsMapName(const std::string& name);
};
