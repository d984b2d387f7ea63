// The lobby's shop page: a tab bar of four categories (special, packages, daily, items), each listing
// its rows grouped by sub-category.
#pragma once

#include "core/TabButtons.h"
#include "data/tables/ItemType.h"
#include "engine/Object.h"
#include "lobby/MainPage.h"
#include "lobby/ShopGroupListItem.h"

class MainPageShop : public MainPage {
public:
    static constexpr int kTabCount = 4;

    engine::ObjectRef<TabButtons> tab;
    int currentTab = 0;
    engine::ObjectRef<ShopGroupList> groupList;

    void Init() override;
    void Refresh() override;
    // The tab bar's handler.
    void ClickTab(int idx);
    // A currency widget that links to the shop brought the lobby here; the page stays on its tab.
    void GoType(ItemType type) { (void)type; }
};
