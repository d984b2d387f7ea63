// Grid conversions and tile storage.
#include "engine/render/Tilemap.h"

#include "engine/art/Pictures.h"
#include "engine/render/RenderDevice.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandInPainter.h"

#include <cmath>

namespace engine {

namespace {
// Converts between world points and integer cells, stores tile names by cell and draws them. A
// Tilemap passes conversions to the Grid above it, whose transform, cell size and gap then decide;
// without one it uses its own transform and cells of size 1. The grid is looked up on each call
// rather than stored, so a map moved under another grid follows that one. DrawWorld takes its
// positions from the same conversions, so the drawn tiles and the cells found from points agree.
int CellOf(float local, float size, float gap) {
    const float pitch = size + gap;
    // Floor rather than a plain cast puts -0.5 in cell -1 instead of 0. The gap belongs to the
    // cell before it: with size 1 and gap 0.25, a point at 1.1 is still in cell 0. A pitch of zero
    // or less gives cell 0 and avoids the division.
    return pitch > 0.0f ? static_cast<int>(std::floor(local / pitch)) : 0;
}
}  // namespace

Vector3Int Grid::WorldToCell(Vector3 world) const {
    const Vector3 local = transform()->InverseTransformPoint(world);
    return {CellOf(local.x, cellSize_.x, cellGap_.x), CellOf(local.y, cellSize_.y, cellGap_.y), 0};
}

Vector3 Grid::CellToWorld(Vector3Int cell) const {
    return transform()->TransformPoint(
        {cell.x * (cellSize_.x + cellGap_.x), cell.y * (cellSize_.y + cellGap_.y), 0.0f});
}

Vector3 Grid::GetCellCenterWorld(Vector3Int cell) const {
    // Half the cell size is added, not half the pitch, so the gap does not shift the centre: cell
    // 2 with size 1 and gap 0.25 has its centre at 3.0.
    return transform()->TransformPoint({cell.x * (cellSize_.x + cellGap_.x) + cellSize_.x * 0.5f,
                                        cell.y * (cellSize_.y + cellGap_.y) + cellSize_.y * 0.5f, 0.0f});
}

void Tilemap::SetTile(Vector3Int cell, std::string tile) {
    // An empty name is never stored, so HasTile and GetTile agree on which cells are empty.
    if (tile.empty())
        tiles_.erase(cell);
    else
        tiles_[cell] = std::move(tile);
}

const std::string& Tilemap::GetTile(Vector3Int cell) const {
    // Static, so the returned reference stays valid after the call. A reference to a stored name
    // lasts only until that tile is erased.
    static const std::string none;
    auto it = tiles_.find(cell);
    return it == tiles_.end() ? none : it->second;
}

BoundsInt Tilemap::cellBounds() const {
    if (tiles_.empty())
        return {};
    // Starts from a stored tile rather than from zero, so a map far from the origin is not
    // stretched to reach it.
    Vector3Int lo = tiles_.begin()->first, hi = lo;
    for (const auto& [c, _] : tiles_) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    // Both end cells count, hence the +1: tiles at x -2 and 3 give a width of 6.
    return {lo, {hi.x - lo.x + 1, hi.y - lo.y + 1, hi.z - lo.z + 1}};
}

Grid* Tilemap::layoutGrid() const {
    return gameObject()->GetComponentInParent<Grid>(true);
}

Vector3Int Tilemap::WorldToCell(Vector3 world) const {
    if (Grid* g = layoutGrid())
        return g->WorldToCell(world);
    const Vector3 local = transform()->InverseTransformPoint(world);
    return {static_cast<int>(std::floor(local.x)), static_cast<int>(std::floor(local.y)), 0};
}

Vector3 Tilemap::CellToWorld(Vector3Int cell) const {
    if (Grid* g = layoutGrid())
        return g->CellToWorld(cell);
    return transform()->TransformPoint({static_cast<float>(cell.x), static_cast<float>(cell.y), 0.0f});
}

Vector3 Tilemap::GetCellCenterWorld(Vector3Int cell) const {
    if (Grid* g = layoutGrid())
        return g->GetCellCenterWorld(cell);
    return transform()->TransformPoint({cell.x + 0.5f, cell.y + 0.5f, 0.0f});
}

void Tilemap::DrawWorld(RenderDevice& device, const Camera& camera) const {
    Grid* g = layoutGrid();
    const Vector3 size = g ? g->cellSize() : Vector3{1.0f, 1.0f, 0.0f};
    // The map is ordered by x, then y, then z, so in one cell a tile with higher z is drawn over a
    // lower one.
    for (const auto& [cell, name] : tiles_) {
        const Rect r = ScreenBox(camera, GetCellCenterWorld(cell), {size.x, size.y});
        // Neighbouring cells take other noise of the same ground, so the field does not repeat.
        const int variant = static_cast<int>(
            (static_cast<unsigned>(cell.x * 73856093) ^ static_cast<unsigned>(cell.y * 19349663)) % 4u);
        // The variant depends on the cell alone, so a tile keeps its look from frame to frame:
        // cell (1, 0) takes 1 and cell (0, 1) takes 3.
        if (auto picture = Pictures::Get(name, r.width, r.height, {}, variant)) {
            device.DrawImage(*picture, r, Color::White());
            continue;
        }
        Pictures::NotePanel(name);
        // The empty label leaves only the coloured fill and rim, so a field of tiles is not
        // covered with names.
        StandInPainter::Panel(device, r, Sprites::ColorFromName(name), Color::White(), {}, 1.0f);
    }
}

}  // namespace engine
