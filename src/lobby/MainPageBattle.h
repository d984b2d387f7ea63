// The lobby's battle page (chapters, battle button, random-box slots). Its battle button enters the stage
// the player last chose for one stage ticket.
#pragma once

#include "lobby/MainPage.h"

namespace engine {
class GameObject;
}

class MainPageBattle : public MainPage {
public:
    // The battle button: the resume file goes, then the remembered Easy stage is entered.
    virtual void ClickBattle();

    // Builds the page with its battle button under a lobby canvas.
    static MainPageBattle* Build(engine::GameObject* canvas);
};
