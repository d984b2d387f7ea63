// A battle grid's floor read from an engine tile map (the layer the map file placed in the scene).
#pragma once

#include "battle/units/GridFloor.h"
#include "engine/render/Tilemap.h"

class TilemapFloor : public GridFloor {
public:
    explicit TilemapFloor(const engine::Tilemap* tilemap) : tilemap_(tilemap) {}

    const engine::Tilemap* tilemap() const { return tilemap_; }
    bool HasTile(int x, int y) const override { return tilemap_ && tilemap_->HasTile({x, y, 0}); }
    LayerCell WorldToCell(engine::Vector3 position) const override;

private:
    const engine::Tilemap* tilemap_;
};
