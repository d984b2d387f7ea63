// A pooled blocking object on a battle-field cell: its cell and its picture, one of the template's
// sprites. Obstacles come from templates "Prefabs/Battle/Obstacle/" + the map's obstacle name.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

class Obstacle : public engine::Component {
public:
    static constexpr const char* prePath = "Prefabs/Battle/Obstacle/";

    int gridX = 0;
    int gridY = 0;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    // The pictures by index (a round's obstacle id picks one); an index past the list shows the last.
    std::vector<std::string> resources;

    void SetResource(int idx);
    void SetDepth(int depth);

    // Registers the default obstacle template ("obstacle": rocks and trees).
    static void RegisterTemplates();
};
