// The lobby screen; its existence means the lobby is shown. It holds the bottom menu's pages, one of
// them shown, and refreshes that page when the player's tables change.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "lobby/MainPage.h"

class MainManager : public engine::Singleton<MainManager> {
public:
    // The bottom menu's pages, in menu order.
    std::vector<engine::ObjectRef<MainPage>> pages;
    int currentPageIdx = 0;

    // The page shown, or none.
    MainPage* CurrentPage() const;
    // Refreshes the page that is shown.
    void RefreshAll();
    // Refreshes the shown page only when it is of class T.
    template <typename T>
    void Refresh() {
        if (T* page = dynamic_cast<T*>(CurrentPage()))
            page->Refresh();
    }
    // The first page of class T, without selecting it; none when the lobby has no such page.
    template <typename T>
    T* GetPage() const {
        for (const auto& entry : pages) {
            if (T* page = dynamic_cast<T*>(entry.get()))
                return page;
        }
        return nullptr;
    }
};
