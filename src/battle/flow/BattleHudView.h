// The battle screen's widgets over the board, built in code on the Battle scene's canvas: the top bar
// (round, chapter, silver, lives or the Gold timer, the boss bar, speed and pause), the deploy panel that
// scrolls in with the deploy view (summon, extend, battle, merge, sort, smelt, merchant, the deploy
// count), the top battle button, the spirit's skill button and auto switch, the damage meter, the sell
// area, the drag ghost, the minimised offer's marker, the pause panel and the tooltip, with the board's
// touch area beneath them all. Elements are named after the screen's fields, so tests and the tutorial
// finger find them by name. The view reads the screen's state each frame and forwards the buttons.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class SpiritAttackListItem;
class UIManager;

class BattleHudView : public engine::Component {
public:
    // Pixels of the deploy panel's height; it slides from below the screen up to the bottom edge.
    static constexpr float deployPanelHeight = 190.0f;
    static constexpr int lifeCount = 5;

    engine::Text* roundText = nullptr;
    engine::Text* chapterText = nullptr;
    engine::Text* silverText = nullptr;
    engine::Text* remainTimeText = nullptr;
    engine::Text* bossHpText = nullptr;
    engine::Image* bossHpBar = nullptr;
    engine::Text* deployText = nullptr;
    engine::Text* highRateSummonText = nullptr;
    engine::Text* randomDeployCostText = nullptr;
    engine::Text* addDeployCostText = nullptr;
    engine::Text* smeltCostText = nullptr;
    engine::Text* speedText = nullptr;
    engine::Text* remainGameTimeFastText = nullptr;
    engine::Text* trashText = nullptr;
    engine::Text* waitPopupText = nullptr;
    engine::GameObject* remainLifeObj = nullptr;
    std::vector<engine::GameObject*> lifeObjs;
    engine::GameObject* remainTimeObj = nullptr;
    engine::GameObject* bossHpObj = nullptr;
    engine::GameObject* deployPanel = nullptr;
    engine::GameObject* summonButton = nullptr;
    engine::GameObject* extendButton = nullptr;
    engine::GameObject* battleButton = nullptr;
    engine::GameObject* topBattleButton = nullptr;
    engine::GameObject* mergeButtonObj = nullptr;
    engine::GameObject* sortButtonObj = nullptr;
    engine::GameObject* smeltButtonObj = nullptr;
    engine::GameObject* merchantButtonObj = nullptr;
    engine::GameObject* highRateSummonObj = nullptr;
    engine::GameObject* pauseObj = nullptr;
    engine::GameObject* waitPopupObj = nullptr;
    engine::GameObject* damageShowButton = nullptr;
    engine::GameObject* damageHideButton = nullptr;
    engine::GameObject* dealTabButton = nullptr;
    engine::GameObject* damageTabButton = nullptr;
    engine::GameObject* meterRows = nullptr;
    engine::GameObject* autoSpiritEnableObj = nullptr;
    engine::GameObject* spiritSkillObj = nullptr;
    engine::GameObject* autoSpiritButton = nullptr;
    SpiritAttackListItem* spiritActiveAttackItem = nullptr;

    // Builds the screen on the Battle scene's canvas (which carries the screen's state) and hands the
    // screen its sell area, meter, tooltip and scroll movers; the board camera's object scrolls with it.
    static BattleHudView* Build(engine::GameObject* canvas, UIManager& screen,
                                engine::GameObject* boardCamera);

protected:
    void LateUpdate() override;

private:
    void BuildTopBar(engine::GameObject* canvas, UIManager& screen);
    void BuildDeployPanel(engine::GameObject* canvas, UIManager& screen);
    void BuildMeter(engine::GameObject* canvas, UIManager& screen);
    void BuildSpirit(engine::GameObject* canvas, UIManager& screen);
    void BuildOverlays(engine::GameObject* canvas, UIManager& screen);
    void DrawDeployPanel(const UIManager& screen);
    void DrawTopBar(const UIManager& screen);

    engine::Image* summonImage_ = nullptr;
    engine::Image* extendImage_ = nullptr;
};
