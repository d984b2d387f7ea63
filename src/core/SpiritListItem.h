// One spirit as a row (the spirits tab's list, the spirit on the heroes tab, tooltips): the picture and
// name, then the level and card progress of an owned spirit, or the not-owned look with what unlocks it.
#pragma once

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/PlayerListRecords.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SpiritList : public CustomList<SpiritListData> {
public:
    using Data = SpiritListData;
    // The looks this list's rows take (a row's own flags stand when the list sets none).
    bool hasRowFlags = false;
    bool rowBodyImage = false;
    bool rowOnlyLevelNum = false;
};

class SpiritListItem : public ListItem<SpiritListData> {
public:
    engine::ObjectRef<engine::Image> spiritImage;
    bool isBodyImage = false;
    engine::ObjectRef<engine::Text> nameText, levelText, countText;
    bool isOnlyLevelNum = false;
    engine::ObjectRef<engine::Image> countProgressImage;
    engine::ObjectRef<engine::GameObject> noHas;
    engine::ObjectRef<engine::Text> unlockConditionText;
    engine::ObjectRef<engine::GameObject> isEquip;

    void SetData(Record record) override;
    void SetData(const SpiritListData& record) { SetData(std::make_shared<SpiritListData>(record)); }
    // count / needCount as a float; 1 when the table asks no cards, 0 when not owned.
    static float CardFill(const SpiritListData& data);

private:
    void ClearTexts();
};
