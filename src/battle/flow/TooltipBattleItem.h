// The tooltip of a cost item lying on the bench (a rating-up item): its view with name and description.
#pragma once

#include "data/player/CostItem.h"
#include "engine/Component.h"
#include "engine/Object.h"

class BattleItem;

class TooltipBattleItem : public engine::Component {
public:
    engine::ObjectRef<BattleItem> battleItem;

    void SetData(const CostItem::Data& item);

    // The item kind, hidden, under the tooltip.
    static TooltipBattleItem* Build(engine::GameObject* parent);
};
