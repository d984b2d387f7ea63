// A battle grid's floor read from an engine tile map (the layer the map file placed in the scene).
#pragma once

#include "battle/units/GridFloor.h"
#include "engine/Component.h"
#include "engine/render/Tilemap.h"

// A component on the grid object, so the floor lives as long as the grid it serves.
class TilemapFloor : public engine::Component, public GridFloor {
public:
    explicit TilemapFloor(const engine::Tilemap* tilemap = nullptr) : tilemap_(tilemap) {}

    const engine::Tilemap* tilemap() const { return tilemap_; }
    bool HasTile(int x, int y) const override { return tilemap_ && tilemap_->HasTile({x, y, 0}); }
    LayerCell WorldToCell(engine::Vector3 position) const override;

private:
    const engine::Tilemap* tilemap_;
};
