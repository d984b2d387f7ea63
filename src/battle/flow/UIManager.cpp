// The battle screen.
#include "battle/flow/UIManager.h"

#include <fmt/format.h>

#include "battle/flow/BattleManager.h"
#include "battle/units/CharacterSpirit.h"
#include "core/SimpleMessage.h"
#include "data/tables/AttackInfo.h"
#include "data/tables/EconomyEnums.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

void UIManager::Awake() {
    engine::Singleton<UIManager>::Awake();
    if (!simpleMessage)
        simpleMessage = GetComponent<SimpleMessage>();
    if (!simpleMessage)
        simpleMessage = gameObject()->AddComponent<SimpleMessage>();
}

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

void UIManager::SkillCool() {
    if (BattleManager::HasInstance()) {
        const CharacterSpirit* spirit = BattleManager::Instance()->spirit;
        if (spirit && spirit->active && spirit->active->info)
            skillCoolTime = spirit->active->info->cooltime;
    }
    skillCurrentCool = skillCoolTime;
    ShowSkillCool();
    StartRoutine(SkillCoolRoutine());
}

engine::Routine UIManager::SkillCoolRoutine() {
    while (skillCurrentCool > 0) {
        co_await engine::NextFrame();
        const bool fighting = BattleManager::HasInstance() && BattleManager::Instance()->isBattle();
        if (!fighting)
            continue;
        skillCurrentCool -= engine::Time::deltaTime();
        if (skillCurrentCool > 0) {
            ShowSkillCool();
            continue;
        }
        skillCurrentCool = 0;
        skillCoolFill = 0;
        skillCoolText.clear();
        if (BattleManager::HasInstance())
            BattleManager::Instance()->AdvanceGuide(MissionType::Spirit_Skill_Use, 3);
    }
}

void UIManager::ShowSkillCool() {
    skillCoolFill = skillCoolTime > 0 ? skillCurrentCool / skillCoolTime : 0.0f;
    skillCoolText = fmt::format("{:.2f}", skillCurrentCool);
}

void UIManager::ChargeCoinShow(int amount) {
    if (simpleMessage)
        simpleMessage->Show(fmt::format("+{}", amount));
}
