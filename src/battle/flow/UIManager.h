// The battle screen: its controls and meters.
#pragma once

#include "engine/Singleton.h"

class UIManager : public engine::Singleton<UIManager> {
public:
    // Shows the pause panel and pauses the battle.
    void ClickPause();
    // Hides the pause panel and resumes the battle.
    void ClickResume();
    bool isPausePanelShown() const { return pausePanelShown; }

private:
    bool pausePanelShown = false;
};
