// The tooltip of a spirit: its row view (picture, name, level).
#pragma once

#include "data/player/PlayerListRecords.h"
#include "engine/Component.h"
#include "engine/Object.h"

class SpiritListItem;

class TooltipSpirit : public engine::Component {
public:
    engine::ObjectRef<SpiritListItem> spiritItem;

    void SetData(const SpiritListData& spirit);

    // The spirit kind, hidden, under the tooltip.
    static TooltipSpirit* Build(engine::GameObject* parent);
};
