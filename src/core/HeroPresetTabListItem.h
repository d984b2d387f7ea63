// One tab of a preset strip (the hero page's and the stage selection's): a preset by its number counted
// from 1, or the "+" tab that buys another preset.
#pragma once

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

// One tab (HeroPresetTabList::Data).
struct HeroPresetTabListData {
    int idx = 0;
    bool chargeItem = false;
};

class HeroPresetTabListItem : public ListItem<HeroPresetTabListData> {
public:
    engine::ObjectRef<engine::Text> idxText, idxTextFocus;

    void SetData(Record record) override;
};

class HeroPresetTabList : public CustomList<HeroPresetTabListData> {
public:
    using Data = HeroPresetTabListData;
};
