// The floor tile layer a battle grid is built from: which layer cells hold a tile, and the conversion
// of a world position to a layer cell.
#pragma once

#include "engine/Math.h"

struct LayerCell {
    int x = 0;
    int y = 0;
    bool operator==(const LayerCell&) const = default;
};

class GridFloor {
public:
    virtual ~GridFloor() = default;
    virtual bool HasTile(int x, int y) const = 0;
    virtual LayerCell WorldToCell(engine::Vector3 position) const = 0;
};
