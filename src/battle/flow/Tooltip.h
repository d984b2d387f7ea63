// The battle screen's tooltip: one of four kinds (hero, equipment, battle item, spirit) over a shade
// that closes it when tapped. An equipment opened from the hero kind is drawn over it; any other kind
// hides the rest.
#pragma once

#include "battle/units/Equipment.h"
#include "data/player/CostItem.h"
#include "data/player/PlayerListRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

class Character;
class TooltipBattleItem;
class TooltipEquipment;
class TooltipHero;
class TooltipSpirit;
class UIManager;

class Tooltip : public engine::Component {
public:
    engine::ObjectRef<TooltipHero> heroTooltip;
    engine::ObjectRef<TooltipEquipment> equipmentTooltip;
    engine::ObjectRef<TooltipBattleItem> battleItemTooltip;
    engine::ObjectRef<TooltipSpirit> spiritTooltip;

    void SetData(Character& unit);
    void SetData(const Equipment::Data& item);
    void SetData(const CostItem::Data& item);
    void SetData(const SpiritListData& spirit);
    // Hides all four kinds.
    void Close();

    // The tooltip, hidden, on the screen canvas; its shade calls the screen's CloseTooltip.
    static Tooltip* Build(engine::GameObject* canvas, UIManager& screen);
};
