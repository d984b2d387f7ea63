// Shared layout and geometry helpers: the pop bounce, moving a UI element's pivot without moving it, the
// rubber-band stretch of a dragged piece, sizing a grid to its rows, screen-centred points, and the small
// battle rules of attack side and side-neighbour cells.
#pragma once

#include "data/tables/CombatEnums.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/GridLayoutGroup.h"

namespace ExtensionMethods {

inline constexpr float STRETCH_MAX_DISTANCE = 150.0f;
inline constexpr float STRETCH_MAX_SCALE = 1.0f;
inline constexpr float STRETCH_MAX_ANGLE_XY = 45.0f;
inline constexpr float STRETCH_MAX_ANGLE_Z = 15.0f;

// The pop: scale 1 and no rotation, up to 1.5 in 0.1 s, back to 1 in 0.5 s with a bounce. A UI element
// first gets its pivot moved to the centre; with a position it is placed there before the pop.
void BBooing(engine::RectTransform* element);
void BBooing(engine::RectTransform* element, engine::Vector3 position);
void BBooing(engine::Transform* object);

// Sets the pivot keeping the element where it is on the screen; a none element is ignored.
void SetPivot(engine::RectTransform* element, float x, float y);
void SetPivot(engine::RectTransform* element, float angle);
// The pivot on the border of the unit square opposite a drag direction in degrees.
engine::Vector2 GetPivot(float angle);

// The stretch of a piece dragged from start to current (a UI element also moves its pivot).
void UpdateStretch(engine::RectTransform* element, engine::Vector2 start, engine::Vector2 current);
void UpdateStretch(engine::Transform* object, engine::Vector2 start, engine::Vector2 current);

// Height for itemCount cells in lines of itemCountInRow (padding and spacing included); width kept.
void SetRectSizeHeight(engine::GridLayoutGroup* grid, int itemCount, int itemCountInRow);
// Width for itemCount cells in one line; height one cell plus padding.
void SetRectSizeWidth(engine::GridLayoutGroup* grid, int itemCount);

// A point from a bottom-left origin to a screen-centre origin.
engine::Vector2 ViewToScreen(engine::Vector2 point);

// The side an attack reaches. Side is numbered as Character::Side (PLAYER 1, ENEMY 2).
template <typename Side>
Side TargetSide(Side thisSide, AttackTargetType type, bool isDominate, AttackType attackType) {
    constexpr Side player = static_cast<Side>(1);
    constexpr Side enemy = static_cast<Side>(2);
    const Side own = thisSide == player ? player : enemy;
    const Side other = own == player ? enemy : player;
    const bool reachesOwn = type == AttackTargetType::Ally ||
                            (type == AttackTargetType::Self && attackType != AttackType::Damage);
    const bool reachesOther = type == AttackTargetType::Enemy ||
                              (type == AttackTargetType::Self && attackType == AttackType::Damage);
    if (reachesOwn)
        return isDominate ? other : own;
    if (reachesOther)
        return isDominate ? own : other;
    return other;
}

// Cells whose coordinate sums differ by exactly 1 (any type with gridX and gridY).
template <typename Cell>
bool IsSideNode(const Cell& a, const Cell& b) {
    const int diff = (a.gridX + a.gridY) - (b.gridX + b.gridY);
    return diff == 1 || diff == -1;
}

// 0 inside or on the rectangle, else the distance to its nearest edge or corner.
float DistancePointToRectangle(engine::Vector2 point, engine::Rect rectangle);
engine::Vector2 AngleToPosition(float angle, float distance);
// Whether pointAngle lies in the arc of angleRange degrees centred on angle.
bool IsCombine(float pointAngle, float angle, float angleRange);
inline engine::Vector3 ReverseX(engine::Vector3 v) {
    return {-v.x, v.y, v.z};
}

}  // namespace ExtensionMethods
