// Stands in for the service start-up on the title until the backend drives it: once the title marks the
// connection ready it shows the loading status and steps, then ends the start-up with LoadComplete.
#pragma once

#include "engine/Component.h"

class TitleStartUpStandIn : public engine::Component {
public:
    static constexpr int kSteps = 3;
    static constexpr float kStepSeconds = 0.2f;

protected:
    void Update() override;

private:
    engine::Routine StartUp();
    bool started = false;
};
