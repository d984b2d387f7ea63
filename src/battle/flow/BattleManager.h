// The battle scene's controller: game speed and pause, and the layout that follows the screen.
#pragma once

#include <vector>

#include "engine/Singleton.h"

class BattleManager : public engine::Singleton<BattleManager> {
public:
    // The speeds the speed button steps through (scene value).
    std::vector<float> gameTimeScales{1.0f, 2.0f};

    // The stored speed index ("LastBattleSpeedIdx").
    int currentTimeScaleIdx() const;
    // true: time stands still; false: the stored speed again.
    void Pause(bool pause);
    // The battle's time scale is 0.
    bool isPause() const;

    // Fits the battle camera and the battle screen to the screen and its safe area.
    virtual void UpdateResolution() {}
};
