// The scripted tutorial that steers a new player through the lobby, popups and first battles.
#pragma once

#include "engine/Singleton.h"

class GuideManager : public engine::Singleton<GuideManager> {
public:
    // Re-evaluates and re-places the tutorial for the current step.
    virtual void UpdateMission() {}
};
