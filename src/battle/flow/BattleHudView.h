// The battle screen's plain read-outs and buttons over the board: the round, silver, lives (or the Gold
// timer), the deploy count and the game speed, with the summon, battle, speed and give-up buttons. It only
// reads the screen's state each frame and forwards the buttons.
#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UIManager;

class BattleHudView : public engine::Component {
public:
    engine::Text* roundText = nullptr;
    engine::Text* silverText = nullptr;
    engine::Text* lifeText = nullptr;
    engine::Text* deployText = nullptr;
    engine::Text* speedText = nullptr;
    engine::GameObject* battleButton = nullptr;
    engine::GameObject* summonButton = nullptr;

    // Builds the read-outs and buttons on a screen canvas that carries the battle screen.
    static BattleHudView* Build(engine::GameObject* canvas, UIManager& screen);

protected:
    void LateUpdate() override;
};
