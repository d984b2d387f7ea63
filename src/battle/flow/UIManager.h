// The battle screen: the pause panel, the spirit skill button's cool-down and the screen's own toasts.
#pragma once

#include <string>

#include "engine/Routine.h"
#include "engine/Singleton.h"

class SimpleMessage;

class UIManager : public engine::Singleton<UIManager> {
public:
    // Shows the pause panel and pauses the battle.
    void ClickPause();
    // Hides the pause panel and resumes the battle.
    void ClickResume();
    bool isPausePanelShown() const { return pausePanelShown; }

    // The spirit skill button: the active skill row's cooltime, the seconds left, the button image's
    // fill (left / cooltime) and its text (seconds with two decimals, empty when ready).
    float skillCoolTime = 0;
    float skillCurrentCool = 0;
    float skillCoolFill = 0;
    std::string skillCoolText;
    // Starts the button's cool-down: the seconds left become the cooltime and fall with the fight's time.
    // Each call starts its own countdown of the same value.
    void SkillCool();

    // The battle screen's toast stack (on the screen's object).
    SimpleMessage* simpleMessage = nullptr;
    // Shows "+" and the silver gained.
    void ChargeCoinShow(int amount);

protected:
    void Awake() override;

private:
    engine::Routine SkillCoolRoutine();
    void ShowSkillCool();

    bool pausePanelShown = false;
};
