// Stands in for the service start-up on the title.
#include "core/TitleStartUpStandIn.h"

#include "core/GameManager.h"
#include "core/TextManager.h"
#include "core/TitleManager.h"
#include "core/Yielders.h"

// Waits in Update for the connection flag, clears it and runs the start-up routine a single time.
// The routine feeds the title's progress display and then hands over with LoadComplete.
void TitleStartUpStandIn::Update() {
    if (started || !GameManager::HasInstance())
        return;
    GameManager* manager = GameManager::Instance();
    if (!manager->isConnectReady)
        return;
    manager->isConnectReady = false;
    started = true;
    StartRoutine(StartUp());
}

engine::Routine TitleStartUpStandIn::StartUp() {
    TitleManager* title = TitleManager::Instance();
    title->UpdateState(TextManager::Get("MainTitle/SeverAccess/Desc/Server_Connecting"));
    // The display goes from 0 / 3 to 3 / 3 in three waits of 0.2 seconds.
    title->ResetProgress(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        co_await Yielders::Get(kStepSeconds);
        title->StepProgress(1);
    }
    title->LoadComplete();
}
