// Builders of the battle screen's small widgets on top of the core's: a framed equipment slot, a battle
// item's view, a hero portrait skeleton, a bar with its fill, and a text placed in its own box.
#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BattleItem;
class BuffList;
class Equipment;
namespace engine {
class SkeletonGraphic;
}

namespace battle_ui_build {

// The reference resolution of the battle screen's canvas.
inline constexpr engine::Vector2 kReferenceResolution{540.0f, 960.0f};

// An equipment view of the given size: tier frame, icon and tier number, and an empty look.
Equipment* EquipmentSlot(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                         engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A battle item's view of the given size: a cost item's frame and icon, or an equipment slot.
BattleItem* ItemView(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                     engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A unit's skeleton drawn in a box.
engine::SkeletonGraphic* Figure(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                                engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A bar: a dark back and a horizontal fill of the colour (the fill is answered).
engine::Image* Bar(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                   engine::Vector2 size, engine::Color fill, engine::Vector2 anchor = {0.5f, 0.5f});
// A text in its own box, aligned as asked.
engine::Text* Text(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                   engine::Vector2 size, int fontSize, engine::Color colour = engine::Color::White(),
                   engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                   engine::Vector2 anchor = {0.5f, 0.5f});
// An image of a sprite in a box (not hit by touches).
engine::Image* Picture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                       engine::Vector2 position, engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A button: a panel of the colour with a Button, an optional icon on its left and a label "Label".
engine::GameObject* Button(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                           engine::Vector2 size, const std::string& label, int fontSize,
                           std::function<void()> onClick, engine::Color colour, const std::string& icon = {},
                           engine::Vector2 anchor = {0.5f, 0.5f});
// A tooltip card: its tier background and, along its top edge, the tier's top band.
struct Card {
    engine::GameObject* object = nullptr;
    engine::Image* back = nullptr;
    engine::Image* top = nullptr;
};
Card TooltipCard(const std::string& name, engine::GameObject* parent, engine::Vector2 size, float topHeight);
// A list of buff lines placed in rows from the top (hidden until filled); numbered rows carry a badge
// with the line's number.
BuffList* BuffLines(const std::string& name, engine::GameObject* parent, engine::Vector2 position,
                    engine::Vector2 rowSize, int rows, bool numbered);
// Sizes an icon that the view sizes to its sprite (100 units) down to fit a box of that side.
void FitIcon(engine::Image* icon, float side);

}  // namespace battle_ui_build
