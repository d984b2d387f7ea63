// The currency banks: the gem bank (tab 0) and the gold bank (tab 1), which fill as the player plays.
#pragma once

#include "core/TextManager.h"
#include "popups/FeaturePopup.h"

class PopupShopBank : public FeaturePopup {
public:
    void GoTab(int tabNum) override {
        currentTab = tabNum;
        SetDesc(TextManager::Get(tabNum == 1 ? "Shop/Bank/Gold" : "Shop/Bank/Gem"));
    }
};
