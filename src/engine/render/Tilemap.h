// A grid layout (cell size, origin) and tile maps on it: layers of named tiles on integer cells, with
// world-to-cell and cell-to-world conversions, drawn as stand-in tiles.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Renderer2D.h"

#include <map>
#include <string>
#include <string_view>

namespace engine {

struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    constexpr auto operator<=>(const Vector3Int&) const = default;
};

// An integer box of cells: min included, min + size excluded.
struct BoundsInt {
    Vector3Int min;
    Vector3Int size;
    Vector3Int max() const { return {min.x + size.x, min.y + size.y, min.z + size.z}; }
    int xMin() const { return min.x; }
    int yMin() const { return min.y; }
    int xMax() const { return min.x + size.x; }
    int yMax() const { return min.y + size.y; }
};

class Grid : public Component {
public:
    Vector3 cellSize() const { return cellSize_; }
    void SetCellSize(Vector3 size) { cellSize_ = size; }
    Vector3 cellGap() const { return cellGap_; }
    void SetCellGap(Vector3 gap) { cellGap_ = gap; }
    // Cell of a world point (the grid's position is cell (0, 0)'s lower-left corner).
    Vector3Int WorldToCell(Vector3 world) const;
    // World point of the cell's lower-left corner, and of its centre.
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;

private:
    Vector3 cellSize_{1.0f, 1.0f, 0.0f};
    Vector3 cellGap_;
};

class Tilemap : public Renderer2D {
public:
    void SetTile(Vector3Int cell, std::string tile);
    void ClearTile(Vector3Int cell) { tiles_.erase(cell); }
    void ClearAllTiles() { tiles_.clear(); }
    // The tile's name, empty when the cell is empty.
    const std::string& GetTile(Vector3Int cell) const;
    bool HasTile(Vector3Int cell) const { return tiles_.count(cell) != 0; }
    int tileCount() const { return static_cast<int>(tiles_.size()); }
    const std::map<Vector3Int, std::string>& tiles() const { return tiles_; }
    // The smallest box holding every tile (empty map: zero size at the origin).
    BoundsInt cellBounds() const;
    Vector3Int origin() const { return cellBounds().min; }
    Vector3Int size() const { return cellBounds().size; }

    // The grid above it (null without one: cells of size 1 at the map's position).
    Grid* layoutGrid() const;
    Vector3Int WorldToCell(Vector3 world) const;
    Vector3 CellToWorld(Vector3Int cell) const;
    Vector3 GetCellCenterWorld(Vector3Int cell) const;

    void DrawWorld(RenderDevice& device, const Camera& camera) const override;

private:
    std::map<Vector3Int, std::string> tiles_;
};

}  // namespace engine
