// The hero page's frame.
#include "lobby/MainPageHero.h"

#include "lobby/MainManager.h"

void MainPageHero::Init() {
    if (isInit)
        return;
    MainPage::Init();
    if (TabButtons* tabs = tabButtons.get()) {
        tabs->SetEventCallback([this](int idx) {
            currentTab = idx;
            Refresh();
        });
        tabs->ClickIdx(currentTab, true);
    }
}

void MainPageHero::GoTab(int num) {
    if (TabButtons* tabs = tabButtons.get()) {
        tabs->ClickIdx(num, true);
        return;
    }
    currentTab = num;
    Refresh();
}

void MainPageHero::Refresh() {
    MainPage::Refresh();
    MainManager* lobby = MainManager::HasInstance() ? MainManager::Instance() : nullptr;
    const bool heroes = currentTab == 0;
    const bool spirits = currentTab == 1;
    if (engine::GameObject* panel = heroObj.get())
        panel->SetActive(heroes);
    if (engine::GameObject* panel = spiritObj.get())
        panel->SetActive(spirits);
    if (MainPageWorldTree* tree = worldtreeObj.get()) {
        tree->gameObject()->SetActive(currentTab == 2);
        if (currentTab == 2)
            tree->Refresh();
    }
    if (lobby && heroes)
        lobby->SetMainCost(ItemType::EXP_Hero);
    if (lobby && spirits)
        lobby->SetMainCost(ItemType::EXP_Spirit);
}
