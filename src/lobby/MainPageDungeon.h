// The lobby's dungeon page: one row per dungeon kind (Gold, hero experience, Artifact); a row opens the
// stage selection in its dungeon view.
#pragma once

#include "engine/Object.h"
#include "lobby/DungeonListItem.h"
#include "lobby/MainPage.h"

class MainPageDungeon : public MainPage {
public:
    engine::ObjectRef<DungeonList> dungeonList;

    void Init() override;
    void Refresh() override;
    // The rows the page lists: every dungeon kind but Stage, in table order.
    static std::vector<DungeonListData> Rows();
};
