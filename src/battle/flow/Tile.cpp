// A cell's view.
#include "battle/flow/Tile.h"

#include <algorithm>

#include "battle/units/BattleBoard.h"
#include "battle/units/Effect.h"
#include "battle/units/Node.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Builds the view of one grid cell and plays effects on it. Create makes the cell's object with
// two tinted markers that start inactive, and ShowBlock and ShowDeploy only switch those markers
// on and off. Effect takes an effect from the current board and keeps a reference in
// currentEffects, which the two ClearEffect overloads later walk to complete what is still
// running.
engine::SpriteRenderer* Marker(engine::GameObject* parent, const char* name, engine::Color colour) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalScale({0.9f, 0.9f, 1.0f});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(name);
    renderer->SetColor(colour);
    renderer->SetSortingOrder(Tile::markerOrder);
    object->SetActive(false);
    return renderer;
}

}  // namespace

Tile* Tile::Create(const Node& cell, engine::GameObject* parent) {
    engine::World::BuildScope scope;
    engine::GameObject* object = engine::GameObject::Create(cell.ID(), parent);
    object->transform()->SetPosition(cell.worldPosition);
    Tile* tile = object->AddComponent<Tile>();
    tile->blockMarker = Marker(object, "tile_block", {0.0f, 0.0f, 0.0f, 0.12f});
    tile->deployMarker = Marker(object, "tile_deploy", {1.0f, 1.0f, 1.0f, 0.18f});
    return tile;
}

void Tile::ShowBlock(bool show) {
    if (blockMarker)
        blockMarker->gameObject()->SetActive(show);
}

void Tile::ShowDeploy(bool show) {
    if (deployMarker)
        deployMarker->gameObject()->SetActive(show);
}

// Without a path, a current board or an effect from it, nothing plays and nothing is recorded.
void Tile::Effect(const std::string& effectPath) {
    BattleBoard* board = BattleBoard::Current();
    if (effectPath.empty() || !board)
        return;
    ::Effect* effect = board->GetEffect(effectPath);
    if (!effect)
        return;
    const engine::Vector3 position = transform()->position();
    effect->Play(position, Character::Direction::Right, 1.0f, 1.0f, 0.0f, 0.0f, board->GetDepth(position));
    currentEffects.emplace_back(effect);
}

void Tile::ClearEffect(const std::string& effectPath) {
    std::vector<engine::ObjectRef<::Effect>> kept;
    for (const engine::ObjectRef<::Effect>& ref : currentEffects) {
        ::Effect* effect = ref.get();
        // An effect that finished by itself may already play for someone else: it is only forgotten.
        if (!effect || effect->isComplete)
            continue;
        // The path is matched as a substring of the effect's object name, so a part of a name is
        // enough to select it.
        if (effect->gameObject()->name().find(effectPath) == std::string::npos) {
            kept.push_back(ref);
            continue;
        }
        effect->Complete();
    }
    // The survivors are gathered aside and moved in after the loop, so the list is not altered
    // while it is being walked.
    currentEffects = std::move(kept);
}

void Tile::ClearEffect() {
    // An empty string is found at position 0 of every name, so no effect is kept.
    ClearEffect(std::string());
}
