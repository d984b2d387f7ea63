// The lobby's hero page: three tabs, 0 heroes, 1 spirits, 2 world tree. The page frame switches the tab
// panels and the first top widget's currency, refreshes the world tree on its tab, and goes back to the
// heroes tab when the lobby leaves it. No swipe starts on the world-tree tab, which scrolls by itself.
#pragma once

#include "core/TabButtons.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "lobby/MainPage.h"
#include "lobby/MainPageWorldTree.h"

class MainPageHero : public MainPage {
public:
    static constexpr int kTabCount = 3;

    engine::ObjectRef<TabButtons> tabButtons;
    int currentTab = 0;
    engine::ObjectRef<engine::GameObject> heroObj, spiritObj;
    engine::ObjectRef<MainPageWorldTree> worldtreeObj;

    void Init() override;
    void Refresh() override;
    bool IsAvailableSwipe() override { return currentTab != 2; }
    // Selects a tab as if tapped.
    void GoTab(int num);
    // The reset when the lobby leaves the page: the heroes tab.
    void Initialize() { GoTab(0); }
};
