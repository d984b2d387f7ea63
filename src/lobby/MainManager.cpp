// The lobby screen.
#include "lobby/MainManager.h"

MainPage* MainManager::CurrentPage() const {
    if (currentPageIdx < 0 || currentPageIdx >= static_cast<int>(pages.size()))
        return nullptr;
    return pages[static_cast<std::size_t>(currentPageIdx)].get();
}

void MainManager::RefreshAll() {
    if (MainPage* page = CurrentPage())
        page->Refresh();
}
