// The roulette: a strip of reward cells that scrolls and stops on a prize drawn before it moves. Each
// spin is paid for with a rewarded video, limited per day and separated by a cooldown; the stop button
// ends a spin early on the same prize, which is paid one second after the strip stops.
#pragma once

#include <vector>

#include "data/player/CostItem.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/RecyclingStrip.h"
#include "engine/ui/Text.h"
#include "popups/FeaturePopup.h"
#include "popups/PopupCountdown.h"

class PopupRoulette : public FeaturePopup {
public:
    static constexpr const char* kSpinButton = "RouletteSpin";
    static constexpr const char* kStopButton = "RouletteStop";
    static constexpr const char* kRemainTimeButton = "RouletteRemainTime";
    static constexpr const char* kCompleteButton = "RouletteComplete";
    static constexpr float kCellWidth = 220.0f;

    // One strip cell.
    struct Cell {
        int idx = 0;
        CostItem::Data reward;
    };
    using Strip = engine::RecyclingStrip<Cell>;

    engine::ObjectRef<Strip> rewardScroll;
    engine::ObjectRef<engine::GameObject> buttonAdvertise, buttonRemainTime, buttonComplete, buttonStop;
    engine::ObjectRef<engine::Text> remainTimeText, remainCountText;
    int listCount = 10;
    float listMovetime = 1.0f;

    int length = 0;
    int targetIdx = 0;
    bool stopClick = false;
    bool isWait = false;
    CostItem::Data currentReward;
    float rewardDelayTime = 0.0f;
    PopupCountdown countdown;

    void Init() override;
    void Open() override;
    void UpdatePopup() override;
    // Refused while a spin runs.
    void Close() override;
    void ClickAdvertise();
    void ClickStopButton();

    // Registers the popup's template.
    static void RegisterTemplate();

private:
    void StartSpin();
    engine::Routine PayWhenStopped();
    void Pay();
    void ShowButtons(bool spin, bool remain, bool complete, bool stop);
    int RandomStartCell() const;

    engine::RoutineHandle payRoutine_;
};
