// The tooltip of a hero on the board: grade and tier frames, the hero's portrait row, attack, HP and
// attack speed, the skill with its icon, name and description, the skill's buff lines and the three
// equipment slots (a tap on a filled slot opens that item's tooltip over this one).
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class BuffList;
class Character;
class Equipment;
class HeroListItem;

class TooltipHero : public engine::Component {
public:
    engine::ObjectRef<engine::Image> gradeFrame;
    engine::ObjectRef<engine::Text> gradeText;
    engine::ObjectRef<engine::Image> tierFrame;
    engine::ObjectRef<engine::Image> tierTopFrame;
    engine::ObjectRef<HeroListItem> heroItem;
    engine::ObjectRef<engine::Text> atkText;
    engine::ObjectRef<engine::Text> hpText;
    engine::ObjectRef<engine::Text> spdText;
    engine::ObjectRef<engine::Image> activeIconImage;
    engine::ObjectRef<engine::Text> activeNameText;
    engine::ObjectRef<engine::Text> activeDescText;
    engine::ObjectRef<BuffList> buffList;
    engine::ObjectRef<Equipment> equipment1;
    engine::ObjectRef<Equipment> equipment2;
    engine::ObjectRef<Equipment> equipment3;

    void SetData(Character& unit);
    void ClckEquip1();
    void ClckEquip2();
    void ClckEquip3();

    // The hero kind, hidden, under the tooltip.
    static TooltipHero* Build(engine::GameObject* parent);

private:
    void ClickEquip(const engine::ObjectRef<Equipment>& slot);
};
