// What the event, shop and reward tables (random boxes, shop, newbie event, pass, mail, attendance,
// roulette) ask of the tutorial, the popups, the red dots and analytics beyond DataFeedback. Every call
// does nothing by default; the game's wiring installs its own with Set.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/EconomyEnums.h"

class EventTableFeedback {
public:
    using LogParams = std::vector<std::pair<std::string, std::string>>;

    virtual ~EventTableFeedback() = default;

    // The tutorial's current mission type when the tutorial manager exists, else None.
    virtual MissionType TutorialMissionType() const { return MissionType::None; }
    // GuideManager.SetStep.
    virtual void TutorialSetStep(int /*step*/) {}
    // One analytics event with its own parameters, in order.
    virtual void Analytics(const std::string& /*name*/, const LogParams& /*params*/) {}
    // ContentsLockManager.UpdateAlert, only when the lock manager exists.
    virtual void UpdateAlert(ContentsCategory /*category*/, ContentsSubCategory /*sub*/) {}
    // PopupManager.UpdatePopup of PopupNewbie.
    virtual void RefreshNewbiePopup() {}
    // Opens PopupAttendance (the caller has checked that the lobby exists).
    virtual void OpenAttendancePopup() {}
    // Opens the common reward popup and, once shown, hands it the rewards.
    virtual void OpenReward(const std::vector<CostItem::Data>& /*rewards*/) {}

    // The installed feedback, or a silent one.
    static EventTableFeedback& Current();
    // Installs feedback (not owned); none restores the silent one.
    static void Set(EventTableFeedback* feedback);
};
