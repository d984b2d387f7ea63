// Builds the lobby's five pages under the pages area, each inactive with its page component, widgets and
// lists wired; the shell puts them in menu order.
#pragma once

#include "engine/GameObject.h"
#include "lobby/LobbyValues.h"

class MainManager;
class MainPage;

class LobbyPageBuilder {
public:
    LobbyPageBuilder(MainManager& lobby, engine::GameObject* pages, const LobbyValues& values)
        : lobby_(lobby), pages_(pages), values_(values) {}

    MainPage* Shop();
    MainPage* Hero();
    MainPage* Battle();
    MainPage* Dungeon();
    MainPage* Arena();

private:
    // An inactive page object filling the pages area.
    engine::GameObject* PageObject(const char* name);
    void BuildWorldTree(engine::GameObject* panel, class MainPageHero& page);

    MainManager& lobby_;
    engine::GameObject* pages_;
    const LobbyValues& values_;
};
