// The lobby's shop page.
#include "lobby/MainPageShop.h"

#include "data/DataManager.h"
#include "lobby/GuideManager.h"
#include "lobby/MainManager.h"

// Sets up the tab bar once, on tab 0; a tab click then stores the index, may advance the guide,
// and refreshes the list from the shop table.
void MainPageShop::Init() {
    if (isInit)
        return;
    MainPage::Init();
    if (TabButtons* tabs = tab.get()) {
        tabs->SetEventCallback([this](int idx) { ClickTab(idx); });
        tabs->ClickIdx(0, false);
    }
}

void MainPageShop::ClickTab(int idx) {
    currentTab = idx;
    if (GuideManager::HasInstance()) {
        GuideManager* guide = GuideManager::Instance();
        if (guide->currentMissionType() == MissionType::Shop_Daily_Use && guide->currentStep == 1 && idx == 2)
            guide->NextStep();
    }
    Refresh();
}

void MainPageShop::Refresh() {
    MainPage::Refresh();
    if (MainManager::HasInstance())
        MainManager::Instance()->SetMainCost(ItemType::Ticket_Stage);
    DataManager* store = DataManager::Current();
    const ShopData* shop = store ? store->GetTable<ShopData>() : nullptr;
    // Tab indexes start at 0 and shop categories at 1, so tab 2 asks for category 3.
    if (ShopGroupList* list = groupList.get(); list && shop)
        list->UpdateList(shop->GetShopDatas(static_cast<ShopCategory>(currentTab + 1)));
}
