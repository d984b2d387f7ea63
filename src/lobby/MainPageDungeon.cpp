// The lobby's dungeon page.
#include "lobby/MainPageDungeon.h"

#include "core/PopupManager.h"
#include "data/DataManager.h"
#include "lobby/MainManager.h"
#include "popups/PopupStageSelect.h"

// Lists the dungeon kinds from the DungeonInfor table and opens the stage selection for a tapped
// one. Init attaches the tap handler once, while Refresh reads the table again through Rows on
// each run. Without a current store or a table, the list is updated with no rows.
std::vector<DungeonListData> MainPageDungeon::Rows() {
    std::vector<DungeonListData> rows;
    DataManager* store = DataManager::Current();
    const DungeonInfor* table = store ? store->GetChart<DungeonInfor>() : nullptr;
    if (!table)
        return rows;
    for (const DungeonInfo& info : table->rows) {
        if (info.dungeon_type != DungeonType::Stage)
            rows.push_back({info.dungeon_id, info});
    }
    return rows;
}

void MainPageDungeon::Init() {
    if (isInit)
        return;
    MainPage::Init();
    if (DungeonList* list = dungeonList.get()) {
        list->SetEvent([](const DungeonList::Record& row) {
            if (!row || !PopupManager::HasInstance())
                return;
            // The type is copied out here so that the popup's callback holds a plain value and
            // does not depend on a row that a later Refresh may replace.
            const DungeonType type = row->info.dungeon_type;
            PopupManager::Instance()->Open<PopupStageSelect>([type](PopupStageSelect* popup) {
                if (popup)
                    popup->SetDungeon(type);
            });
        });
    }
}

void MainPageDungeon::Refresh() {
    MainPage::Refresh();
    if (MainManager::HasInstance())
        MainManager::Instance()->SetMainCost(ItemType::Ticket_Stage);
    if (DungeonList* list = dungeonList.get())
        list->UpdateList(Rows());
}
