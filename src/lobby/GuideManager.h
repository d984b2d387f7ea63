// The scripted tutorial that steers a new player through the lobby, popups and first battles: the
// current guide mission (a GuideMission row, in table order) and the step within it. Screens that serve
// a step compare currentMissionType and currentStep with theirs and call NextStep.
#pragma once

#include <vector>

#include "data/tables/EconomyEnums.h"
#include "engine/Singleton.h"

class MissionData;
struct GuideMissionInfo;

class GuideManager : public engine::Singleton<GuideManager> {
public:
    // Index of the current guide mission (MissionData.guideIdx once initialised).
    int currentIdx = 0;
    // Step within that guide mission, from 0; not capped.
    int currentStep = 0;
    bool isInit = false;

    // A step that waits for a tap or a count: the mission type, the step and the tap's index or count.
    struct Condition {
        MissionType missionType = MissionType::None;
        int step = 0;
        int count = 0;
    };
    // The bottom-menu taps that advance a step.
    std::vector<Condition> mainBottomConditions;

    // A tutorial exists and is neither finished nor skipped.
    static bool IsTutorialRunning();
    // The current guide mission's type; None once the tutorial is clear or past its last row.
    MissionType currentMissionType() const;
    // Advances one step; reaching the row's step count marks the guide mission complete.
    void NextStep();
    // Jumps to a step, with the same completion test.
    void SetStep(int step);
    // Re-evaluates the tutorial for the current step; the first call initialises it from MissionData.
    virtual void UpdateMission();
    // Hides the finger and raises the finger overlay's input blocker (the tutorial has no finger yet, so
    // nothing is held back).
    void Block();
    // The preset index the battle's next summon must take with deployCount heroes on the field; -1 lets
    // the summon draw (the tutorial's battle steps force none yet).
    int GetBattleDeployIdx(int deployCount) const {
        (void)deployCount;
        return -1;
    }
    // A battle summon was made with deployCount heroes on the field (no tutorial step waits on it yet).
    void RandomDeployNext(int deployCount) { (void)deployCount; }
    // A bottom-menu tap: advances a step that waits for that page's button (none waits yet).
    void MainBottomClickNext(int idx);
    // The smelt-panel views that advance a step (0 main, 1 produce, 2 potential, 3 break).
    std::vector<Condition> artifactConditions;
    // The hero page's spirits tab or a smelt-panel view was shown: advances a step that waits for it.
    void ArtifactNext(int idx);

protected:
    void Awake() override;

private:
    void Init();
    void CheckComplete();
    const GuideMissionInfo* CurrentRow() const;
    static MissionData* Missions();
    // Advances the step when one of the conditions waits for this index at the current step.
    void ConditionNext(const std::vector<Condition>& conditions, int idx);
};
