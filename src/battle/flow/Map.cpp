// Battle map templates.
#include "battle/flow/Map.h"

#include <algorithm>
#include <cctype>

#include "battle/units/BattleMap.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"

// Turns a folder of map files into template builders. Registration looks at file names alone; a
// map file is opened and parsed when its builder runs, which creates the object, places the map
// under it and hands both grids to a Map component. So a malformed file still counts as registered
// and shows up as a null object later.
bool Map::IsMapName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        // isalnum is undefined for negative values, which a byte above 127 becomes where char is
        // signed.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

int Map::RegisterTemplates(const std::filesystem::path& folder) {
    std::error_code failed;
    std::filesystem::directory_iterator files(folder, failed);
    if (failed) {
        engine::Log::Warning("Battle maps: {} cannot be read", folder.string());
        return 0;
    }
    int count = 0;
    for (const auto& entry : files) {
        const std::string name = entry.path().stem().string();
        // The stem drops just the last extension: "forest.json" registers as "forest", while
        // "forest.v2.json" has the stem "forest.v2" and is skipped for its dot.
        if (entry.path().extension() != ".json" || !IsMapName(name))
            continue;
        const std::string path = entry.path().string();
        // Path and name are captured by value because the builder runs after this loop's variables
        // are gone.
        engine::Templates::Register(prePath + name,
                                    [path, name](engine::GameObject* parent) -> engine::GameObject* {
                                        std::string error;
                                        std::optional<BattleMap> map = BattleMap::Load(path, error);
                                        if (!map) {
                                            engine::Log::Error("Battle map {}: {}", name, error);
                                            return nullptr;
                                        }
                                        engine::GameObject* root = engine::GameObject::Create(name, parent);
                                        const BattleMap::Placed placed = map->Place(root);
                                        auto* component = root->AddComponent<Map>();
                                        component->BattleGrid = placed.battleGrid;
                                        component->DeployGrid = placed.deployGrid;
                                        component->deployLines = map->field.deployLines;
                                        return root;
                                    });
        ++count;
    }
    return count;
}
