// Obstacles on the battle field.
#include "battle/flow/Obstacle.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/render/SpriteRenderer.h"

// Shows an obstacle's picture and draw depth through the sprite renderer that the registered
// template attaches; until the renderer and a non-empty picture list are in place, the picture
// call does nothing.
void Obstacle::SetResource(int idx) {
    if (!spriteRenderer || resources.empty())
        return;
    const int last = static_cast<int>(resources.size()) - 1;
    // With the four default pictures last is 3, so index 7 shows the crystal and -1 the first
    // rock.
    spriteRenderer->SetSprite(resources[static_cast<size_t>(std::clamp(idx, 0, last))]);
}

void Obstacle::SetDepth(int depth) {
    if (spriteRenderer)
        spriteRenderer->SetSortingOrder(depth);
}

void Obstacle::RegisterTemplates() {
    engine::Templates::Register(std::string(prePath) + "obstacle", [](engine::GameObject* parent) {
        engine::GameObject* root = engine::GameObject::Create("obstacle", parent);
        auto* obstacle = root->AddComponent<Obstacle>();
        obstacle->spriteRenderer = root->AddComponent<engine::SpriteRenderer>();
        obstacle->resources = {"obstacle_rock", "obstacle_rock", "obstacle_tree", "obstacle_crystal"};
        return root;
    });
}
