// The drag ghost that follows the finger over the board: the hero in hand with its grade, the item in
// hand, or the doppelganger's marker. It lives on the screen canvas, placed by centre-origin screen pixels.
#pragma once

#include "battle/units/BattleItem.h"
#include "battle/units/Character.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

class MergeObj : public engine::Component {
public:
    engine::ObjectRef<engine::Image> gradeFrame;
    engine::ObjectRef<engine::Text> gradeText;
    engine::ObjectRef<engine::SkeletonGraphic> skeleton;
    engine::ObjectRef<BattleItem> battleItem;
    engine::ObjectRef<engine::GameObject> doppleganger;

    // The hero in hand (the doppelganger shows its marker alone).
    void SetData(const Character::Data& record);
    // The item in hand.
    void SetData(const BattleItem::Data& item);
    // Places the ghost at a point of the screen measured from its centre, in pixels.
    void SetScreenPosition(engine::Vector2 fromCentre);

    // The ghost, hidden, on the screen canvas.
    static MergeObj* Build(engine::GameObject* canvas);
};
