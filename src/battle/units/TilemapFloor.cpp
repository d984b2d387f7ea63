// A battle grid's floor read from an engine tile map.
#include "battle/units/TilemapFloor.h"

LayerCell TilemapFloor::WorldToCell(engine::Vector3 position) const {
    if (!tilemap_)
        return {};
    engine::Vector3Int cell = tilemap_->WorldToCell(position);
    return {cell.x, cell.y};
}
