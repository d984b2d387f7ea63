// The battle screen.
#include "battle/flow/UIManager.h"

#include "battle/flow/BattleManager.h"

void UIManager::ClickPause() {
    pausePanelShown = true;
    if (BattleManager* battle = BattleManager::Instance())
        battle->Pause(true);
}

void UIManager::ClickResume() {
    pausePanelShown = false;
    if (BattleManager* battle = BattleManager::Instance())
        battle->Pause(false);
}
