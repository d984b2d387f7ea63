// A battle grid (the field or the bench): its cells built from a floor tile layer, lookups, deploy zones,
// bulk occupancy, the area shapes and target queries, and the bench arrangement.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/units/Character.h"
#include "battle/units/DeployData.h"
#include "battle/units/GridFloor.h"
#include "battle/units/Node.h"
#include "data/tables/CombatEnums.h"
#include "data/tables/RangeType.h"
#include "engine/Component.h"
#include "engine/Math.h"

// A component on the grid object of a battle map; a grid without an object (tests, tools) works the same.
class PathGrid : public engine::Component {
public:
    static constexpr int depthMin = 10;
    static constexpr int depthGap = 10;
    using Direction = Character::Direction;
    using Side = Character::Side;

    PathGrid() = default;

    // Set-up of the map. The label names a grid that has no object of its own.
    std::string label;
    // The grid object's name, else the label.
    std::string GridName() const;
    bool isBattleField = false;
    engine::Vector3 gridBase;  // origin of the cell centres
    const GridFloor* floor = nullptr;
    int scanStartX = -300, scanStartY = -300, scanFinishX = 300, scanFinishY = 300;

    int gridSizeX = 0, gridSizeY = 0;
    int deployLineNum = 0;

    // Makes one node per floor tile of the scan box (nodes keep their scan coordinates across holes).
    void Build();
    // Moves on whenever a cell of the grid gains or loses a unit or an obstacle: what a path search
    // found stays true while it stands still.
    std::uint64_t version() const { return version_; }
    void NoteWalkabilityChange() { ++version_; }
    // Told by a cell of this grid whenever its unit or its obstacle changed.
    void NoteCellChanged(const Node& node);
    // Every cell, by gridX ascending and within a column by gridY ascending.
    const std::vector<Node*>& nodeList() const { return nodeList_; }
    // gridSizeX x gridSizeY.
    int MaxSize() const { return gridSizeX * gridSizeY; }
    bool IsContain(const Node* node) const;
    // A cell's slot in the scan box, 0 to MaxSize() - 1 (for per-cell marks of a search).
    int IndexOf(const Node& node) const { return (node.gridX - 1) * gridSizeY + (node.gridY - 1); }

    Node* NodeFromWorldPoint(engine::Vector3 position) const;
    // With reverseY the row is counted from the top row of the grid.
    Node* GetNode(int x, int y, bool reverseY = false) const;
    // A key "x_y" of two decimal integers; none for any other text.
    Node* GetNode(std::string_view key) const;
    int GetDepth(engine::Vector3 position) const;

    void ShowDeploy(int lineNum);
    void HideDeploy();
    // Units in the deploy rows, towers and the doppelganger not counted.
    int DeployCount() const;
    // A free deploy cell: lowest row first, then the smallest |cellX|, then the smaller gridX.
    Node* GetEmptyDeployNode() const;
    // The deploy cells holding a unit with a record (towers have none) or an item, in cell order, keyed
    // by their ID: the unit's record itself and a copy of the item's.
    DeployMap GetDeployData() const;
    // Lights the tiles of every unit whose record merges with the given one.
    void FocusTile(const Character::Data& record, const std::string& effectPath);
    void ClearCharacters();
    void ClearBattleItem();
    void ClearObstacles();

    // The existing cells below, above, left and right of the node, in this order.
    std::vector<Node*> GetNeighbours(const Node& node) const;
    // The same without allocating: fills out and returns how many there are.
    int GetNeighbours(const Node& node, std::array<Node*, 4>& out) const;

    // Area shapes and target queries.
    std::vector<Node*> GetRangeNodes(int gridX, int gridY, RangeType rangeType, int range,
                                     const std::vector<Direction>& directions) const;
    // The area of the attack's search shape around the unit's cell; empty when the unit is not on
    // this grid.
    std::vector<Node*> GetRangeNodes(const Character& unit, const Character::AttackData& attack,
                                     Direction direction) const;
    // The centre followed by the shape around it in all four directions, each cell once (an All shape
    // would list the centre a second time).
    std::vector<Node*> GetAttackArea(const Node& centre, RangeType rangeType, int range) const;
    Direction HasTarget(const Character& unit, const Character::AttackData& attack) const;
    Node* GetAttackPoint(const Character* unit, const Character::AttackData& attack, int failCount = 0) const;
    Node* GetPriorityNode(engine::Vector3 from, AttackPriority priority, Side targetSide) const;
    Node* GetPriorityNode(engine::Vector3 from, AttackPriority priority,
                          const std::vector<Node*>& cells) const;
    Node* GetNearestTargetNode(const Character& unit) const;
    Node* GetEmptyNodeTargetSide(engine::Vector3 from, const Node& cell, bool nearest) const;
    Node* GetEmptyNode(engine::Vector3 position, Direction direction, float distance) const;
    std::vector<Node*> GetCharacterNodes(Side side) const;
    // Arranges the bench: units from the left, bottom-up; items from the right, top-down.
    void Sort();
    // Calls visit on every cell holding a unit, in cell order, until it answers true; answers whether
    // one did. Walks the units, not the cells.
    template <typename Visit>
    bool ForEachOccupied(Visit visit) const;

private:
    // A cell of a shape relative to its centre.
    struct Offset {
        int dx, dy;
    };
    struct Shape {
        RangeType type;
        int range;
        unsigned directions;  // bit (1 << direction) for each direction of the shape
        std::vector<Offset> offsets;
    };

    Node* CellOf(const Character& unit) const;
    Node* At(int gridX, int gridY) const {
        if (gridX < 1 || gridY < 1 || gridX > gridSizeX || gridY > gridSizeY)
            return nullptr;
        return byGrid_[static_cast<size_t>((gridX - 1) * gridSizeY + (gridY - 1))];
    }
    // The cells of a shape as offsets from its centre, in the order a shape lists its cells: its parts
    // in their order, each column by column from the left, each column bottom-up, every cell once.
    // Worked out once per shape and grid size.
    const std::vector<Offset>& ShapeOffsets(RangeType type, int range, unsigned directions) const;
    // Calls visit on every existing cell of the shape around (x, y), in order, until it answers true;
    // answers whether one did.
    template <typename Visit>
    bool ForEachInShape(int x, int y, RangeType type, int range, unsigned directions, Visit visit) const;
    void PlaceSortedUnits(const std::vector<Character::DataPtr>& records);
    void PlaceSortedItems(const std::vector<BattleItem::Data>& items);

    std::vector<std::unique_ptr<Node>> nodes_;
    std::vector<Node*> nodeList_;
    std::vector<Node*> byGrid_;  // (gridX - 1) * gridSizeY + (gridY - 1)
    int topRow_ = 0;
    std::uint64_t version_ = 0;
    std::vector<std::uint64_t> occupied_;  // a bit per cell slot: the cell holds a unit
    mutable std::deque<Shape> shapes_;     // a deque: a shape's offsets stay put while more are added
};

template <typename Visit>
bool PathGrid::ForEachOccupied(Visit visit) const {
    for (size_t word = 0; word < occupied_.size(); ++word) {
        for (std::uint64_t bits = occupied_[word]; bits != 0; bits &= bits - 1) {
            const size_t slot = word * 64 + static_cast<size_t>(__builtin_ctzll(bits));
            if (visit(byGrid_[slot]))
                return true;
        }
    }
    return false;
}
