// Builds the hero page's heroes tab, spirits tab and smelt panel under the page object and wires their
// views and buttons to the page.
#pragma once

#include "engine/GameObject.h"

class MainPageHero;
struct LobbyValues;

class HeroPageBuilder {
public:
    HeroPageBuilder(MainPageHero& page, engine::GameObject* object, const LobbyValues& values)
        : page_(page), object_(object), values_(values) {}

    void Heroes();
    void Spirits();
    void Smelt();

private:
    void SortOverlay(engine::GameObject* panel);
    void SmeltProduce(engine::GameObject* part);
    void SmeltPoten(engine::GameObject* part);
    void SmeltBreak(engine::GameObject* part);

    MainPageHero& page_;
    engine::GameObject* object_;
    const LobbyValues& values_;
};
