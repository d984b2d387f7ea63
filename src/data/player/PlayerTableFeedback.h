// What the player tables ask of later subsystems beyond DataFeedback: the newbie event's copy of every
// mission report, the mission popup and its red dot, the shop's currency banks and the pass popup.
// Every call does nothing by default; the game's wiring installs its own with Set.
#pragma once

#include "data/tables/EconomyEnums.h"

class PlayerTableFeedback {
public:
    virtual ~PlayerTableFeedback() = default;

    // NewbieData.UpdateMission: the newbie event counts every report first.
    virtual void NewbieUpdateMission(MissionType /*type*/, int /*id*/, int /*val*/) {}
    // PopupManager.UpdatePopup of PopupMission.
    virtual void RefreshMissionPopup() {}
    // ContentsLockManager.UpdateAlert(Mission, Main) when the lock manager exists.
    virtual void UpdateMissionAlert() {}
    // ShopData.AddBankGold / AddBankGem: the banks fill with what was asked, capped or not.
    virtual void AddBankGold(int /*value*/) {}
    virtual void AddBankGem(int /*value*/) {}
    // PopupManager.UpdatePopup of PopupPass.
    virtual void RefreshPassPopup() {}

    // The installed feedback, or a silent one.
    static PlayerTableFeedback& Current();
    // Installs feedback (not owned); none restores the silent one.
    static void Set(PlayerTableFeedback* feedback);
};
