// The board's touch input in the deploy phase: a press on a hero or a lying item, a drag that lifts it
// into the hand with a ghost under the finger, and a release that sells the hero on the sell area, drops
// what is in hand on the last acceptable cell passed over (the cell itself decides the move, swap, merge
// or hand-over), or shows the tooltip of what was tapped. Whatever a cell hands back lands on the cell the
// drag came from, so a drop never loses a hero or an item.
#pragma once

#include <optional>
#include <string>

#include "battle/units/BattleItem.h"
#include "battle/units/Character.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class MergeObj;
class Node;
class PathGrid;

class MergeManager : public engine::Component {
public:
    // The drag ghost.
    engine::ObjectRef<MergeObj> mergeObj;
    // The cell last pressed; kept after the release until the next press.
    Node* currentDrag = nullptr;
    // The drop cell chosen while dragging; none over the origin or before anything acceptable was passed.
    Node* currentTarget = nullptr;
    // What is in hand: a hero's record or an item.
    Character::DataPtr dragCharacterData;
    std::optional<BattleItem::Data> dragItemData;
    // The tile effects that mark the merge partners and the hovered drop cell.
    std::string mergeFocusPath = "merge_focus_tile";
    std::string overTilePath = "over_tile";
    bool isPress = false;
    bool isDrag = false;
    bool isOverTrash = false;
    // Pointer at the press and in the latest frame, screen pixels.
    engine::Vector2 startPosition;
    engine::Vector2 lastPosition;
    // Movement beyond this many pixels turns a press into a drag.
    float dragDistance = 1.0f;
    // Real time of the press; holding beyond dragStartTime seconds also drags (0 or less: no hold rule).
    double pressStartTime = 0;
    float dragStartTime = 0.25f;
    // The press is followed only while more than touchIdx touches are down.
    int touchIdx = 0;

    // A finger went down on the board (outside a fight): true when the press was taken, even when the
    // tutorial refused it; false lets the screen scroll instead.
    bool PointerDown();
    // Records a press on the cell, when the tutorial allows lifting from it.
    void StartPress(Node& cell);
    // Lifts the pressed hero or item into the hand.
    void StartDrag();
    // Hover over one cell of the board, or none.
    void CurrentOverTile(Node* cell);
    // The finger was released: exactly one of sell, drop and tap, then the hand is emptied.
    void PointerUp();
    // The drop of what is in hand.
    void CheckMerge();

    // The field cell, else the bench cell, under a screen point (none off both grids).
    static Node* CellAt(engine::Vector2 screenPoint);

protected:
    void Update() override;

private:
    bool IsDoppleganger(const Character::DataPtr& record) const;
    bool HoldsDoppleganger(const Node* cell) const;
    void FollowPointer();
    void PlaceGhost();
    void Sell();
    void Tap();
    void DropHero();
    void DropItem();
    void ReturnEquipment(const Character::Data& record);
    void CleanUp();
    // The heroes' or the item's transform the press is stretching.
    engine::Transform* PressedTransform() const;
};
