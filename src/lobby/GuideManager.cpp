// The scripted tutorial.
#include "lobby/GuideManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "data/tables/GuideMission.h"
#include "engine/Log.h"

// Keeps the tutorial's place, as a guide row and a step within it, and moves it on when the player
// does what the step expects. Clicks come in through the condition lists or NextStep; both end in
// SetStep, which stores the step and lets CheckComplete mark the guide complete. The row index is
// read from the player's mission data in Init, which runs once before the first step is set. The
// object survives scene changes.
void GuideManager::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

MissionData* GuideManager::Missions() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<MissionData>() : nullptr;
}

bool GuideManager::IsTutorialRunning() {
    const MissionData* missions = Missions();
    return HasInstance() && missions && !missions->IsClearGuideAll();
}

const GuideMissionInfo* GuideManager::CurrentRow() const {
    DataManager* store = DataManager::Current();
    const GuideMission* guides = store ? store->GetChart<GuideMission>() : nullptr;
    if (!guides || currentIdx < 0 || currentIdx >= static_cast<int>(guides->rows.size()))
        return nullptr;
    return &guides->rows[static_cast<std::size_t>(currentIdx)];
}

// Answers None once all guides are cleared, so callers comparing types need no test of their own
// for a finished tutorial.
MissionType GuideManager::currentMissionType() const {
    const MissionData* missions = Missions();
    if (!missions || missions->IsClearGuideAll())
        return MissionType::None;
    const GuideMissionInfo* row = CurrentRow();
    return row ? row->mission_type : MissionType::None;
}

void GuideManager::Init() {
    isInit = true;
    const MissionData* missions = Missions();
    currentIdx = missions ? missions->guideIdx : 0;
    // A restart with the reward waiting shows the guide mission's last step; otherwise it starts over.
    const GuideMissionInfo* row = CurrentRow();
    // For a row of 4 steps this gives 3, so the next NextStep reaches 4 and passes CheckComplete
    // again. The lower bound keeps a row of 0 steps at 0.
    currentStep = missions && missions->isCurrentGuideComplete && row ? std::max(row->step - 1, 0) : 0;
}

void GuideManager::UpdateMission() {
    if (!isInit)
        Init();
}

void GuideManager::CheckComplete() {
    const GuideMissionInfo* row = CurrentRow();
    MissionData* missions = Missions();
    if (row && missions && currentStep >= row->step)
        missions->CompleteCurrentGuide();
}

void GuideManager::NextStep() {
    SetStep(currentStep + 1);
}

void GuideManager::SetStep(int step) {
    // Init sets the step itself, so it has to run before the new step is stored or it would
    // overwrite it.
    if (!isInit)
        Init();
    currentStep = step;
    engine::Log::Info("GuideManager: guide {} at step {}", currentIdx, currentStep);
    CheckComplete();
    UpdateMission();
}

void GuideManager::Block() {}
void GuideManager::MainBottomClickNext(int idx) {
    ConditionNext(mainBottomConditions, idx);
}

void GuideManager::ArtifactNext(int idx) {
    ConditionNext(artifactConditions, idx);
}

void GuideManager::ConditionNext(const std::vector<Condition>& conditions, int idx) {
    const MissionData* missions = Missions();
    if (!missions || missions->IsClearGuideAll())
        return;
    const MissionType type = currentMissionType();
    for (const Condition& condition : conditions) {
        if (condition.missionType == type && condition.step == currentStep && condition.count == idx) {
            NextStep();
            // Leaving at the first match keeps one click to one step: NextStep has changed
            // currentStep, and a later condition for the new step with the same count would
            // otherwise match as well.
            return;
        }
    }
}
