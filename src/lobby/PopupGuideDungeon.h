// The help of one dungeon kind: what it gives and how a run goes.
#pragma once

#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/DungeonInfor.h"
#include "data/tables/StageEnums.h"
#include "popups/FeaturePopup.h"

class PopupGuideDungeon : public FeaturePopup {
public:
    DungeonType dungeonType = DungeonType::None;

    void SetData(DungeonType type) {
        dungeonType = type;
        DataManager* store = DataManager::Current();
        const DungeonInfor* dungeons = store ? store->GetChart<DungeonInfor>() : nullptr;
        const DungeonInfo* row = dungeons ? dungeons->Get(type) : nullptr;
        SetDesc(row ? TextManager::Get(row->dungeon_desc_1) : "");
    }
};
