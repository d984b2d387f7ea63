// One stage of the stage selection's path: its number, a cleared or not-cleared mark, a dimmed look when
// it cannot be chosen yet, and the line to the next stage unless it is the chapter's last.
#pragma once

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/PlayerListRecords.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using StageSelectList = CustomList<StageSelectListData>;

class StageSelectListItem : public ListItem<StageSelectListData> {
public:
    static constexpr const char* kTemplateKey = "Prefabs/List/StageSelectListItem";

    engine::ObjectRef<engine::Text> stageText;
    engine::ObjectRef<engine::GameObject> clearObj, noClearObj, lineObj, lockObj;

    void SetData(Record record) override;

    static void RegisterTemplate();
};
