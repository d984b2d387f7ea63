// One cell of a battle grid: a board slot (one unit, on the bench also a lying item), a path-search node
// and the owner of its tile view. The two drop operations hold the board's manual merge rules.
#pragma once

#include <string>

#include "battle/units/BattleItem.h"
#include "battle/units/Character.h"
#include "engine/Math.h"

class Obstacle;
class PathGrid;
class Tile;

class Node {
public:
    static constexpr char underBar = '_';

    Node(engine::Vector3 worldPosition, int gridX, int gridY, int cellX, int cellY, bool isBattleField);

    engine::Vector3 worldPosition;
    int gridX = 0, gridY = 0;
    int cellX = 0, cellY = 0;
    BattleItem* battleItem = nullptr;
    bool isDeployTile = false;
    bool isBattleField = false;
    Tile* tile = nullptr;

    Obstacle* obstacle() const { return obstacle_; }
    // Places or removes the obstacle standing on the cell.
    void SetObstacle(Obstacle* obstacle);

    // Search bookkeeping (A*); reused by every search, never reset between them.
    int gCost = 0, hCost = 0;
    Node* parent = nullptr;
    int fCost() const { return gCost + hCost; }
    int HeapIndex() const { return heapIndex_; }
    void SetHeapIndex(int index) { heapIndex_ = index; }
    // Greater means cheaper: lower fCost, then lower hCost.
    int CompareTo(const Node& other) const {
        int c = (fCost() > other.fCost()) - (fCost() < other.fCost());
        if (c == 0)
            c = (hCost > other.hCost) - (hCost < other.hCost);
        return -c;
    }

    // No obstacle and no unit.
    bool isWalkable() const { return obstacle_ == nullptr && character_ == nullptr; }
    Character* character() const { return character_; }
    // Stores the occupant; a unit is hung under the cell's tile, is sorted at the cell's depth (its
    // renderers and bar with it) and links back.
    // Clearing does not clear the former unit's own link.
    void SetCharacter(Character* unit);

    bool CanDeployBattleItem() const;
    bool CanDeployCharacter() const;

    // Drops a unit record on the cell; returns the record left in hand (null when none).
    Character::DataPtr SetCharacterData(Character::DataPtr record);
    // Drops a battle item on the cell; returns the item left in hand (none when none).
    std::optional<BattleItem::Data> SetBattleItem(std::optional<BattleItem::Data> item);
    // Returns the unit and the lying item to their pools and clears the cell.
    void SetEmpty();
    void ClearCharacter();
    void ClearBattleItem();

    // "gridX_gridY".
    std::string ID() const;
    std::string ToString() const;

private:
    friend class PathGrid;
    // Tells the grid that the cell's walkability may have changed (its path searches depend on it).
    void Changed();

    Character::DataPtr DropOnEmptyCell(Character::DataPtr record);
    Character::DataPtr DropOnOccupiedCell(Character::DataPtr record);
    void Deploy(const Character::DataPtr& record);
    bool FieldIsFull() const;

    Character* character_ = nullptr;
    Obstacle* obstacle_ = nullptr;
    PathGrid* grid_ = nullptr;  // the grid that made the cell
    int heapIndex_ = 0;
};
