// The view of one cell of a battle grid: its blocked and deploy-zone markers and the effects played on
// it (an attack's tile effect) until they are cleared.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Effect;
class Node;

class Tile : public engine::Component {
public:
    // Markers draw above the floor and below every unit.
    static constexpr int markerOrder = 1;

    engine::SpriteRenderer* blockMarker = nullptr;
    engine::SpriteRenderer* deployMarker = nullptr;
    // Effects played on the tile and not cleared yet.
    std::vector<engine::ObjectRef<::Effect>> currentEffects;

    // The view of a cell under parent: named with the cell's ID, at the cell's position.
    static Tile* Create(const Node& cell, engine::GameObject* parent);

    void ShowBlock(bool show);
    void ShowDeploy(bool show);
    // Plays a pooled effect at the tile, facing right, at the field's depth for the tile's position; an
    // empty path plays nothing.
    void Effect(const std::string& effectPath);
    // Completes and forgets every current effect whose object name contains the path.
    void ClearEffect(const std::string& effectPath);
    // Completes and forgets every current effect.
    void ClearEffect();
};
