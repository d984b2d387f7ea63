// The lobby screen; its existence means the lobby is shown. It holds the bottom menu's pages, one of
// them shown, refreshes that page when the player's tables change, and when it starts offers to continue
// a battle the resume file kept (outside the tutorial).
#pragma once

#include <optional>
#include <string>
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

    // The resume check: a record the battle can use is offered ("Popup/AskContinueBattle"); yes enters
    // its battle without a ticket, no deletes the file. An absent, empty or unusable text asks nothing.
    void CheckLastBattle(const std::optional<std::string>& text);

protected:
    void Start() override;
};
