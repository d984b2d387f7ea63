// What the data layer asks of the screens, the lobby, the tutorial's locks and the mission table: the
// calls its rules make into later subsystems. Every call does nothing by default; the game's wiring
// overrides them (and checks that the lobby or lock manager exists where the rule says "when it exists").
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/EconomyEnums.h"

class DataFeedback {
public:
    virtual ~DataFeedback() = default;

    // A toast with a text already resolved through TextTable::Get.
    virtual void SimpleMessage(const std::string& /*text*/) {}
    // The lobby is shown (MainManager exists).
    virtual bool HasLobby() const { return false; }
    // Refreshes the lobby's battle page when it is the shown page.
    virtual void RefreshBattlePage() {}
    // Redraws the lobby's player header.
    virtual void UpdatePlayer() {}
    // Opens the account level-up popup and, once shown, hands it the level and rewards.
    virtual void OpenAccountLevelup(int /*level*/, const std::vector<CostItem::Data>& /*rewards*/) {}
    // Keeps rewards for the lobby to show later (GameManager.waitRewards).
    virtual void AddWaitRewards(const std::vector<CostItem::Data>& /*rewards*/) {}
    // Re-checks the feature locks when the lock manager exists.
    virtual void UpdateContents() {}
    // Opens the box-opening show for a box and its rewards (it only shows them).
    virtual void OpenBoxReward(int /*boxId*/, const std::vector<CostItem::Data>& /*rewards*/) {}
    // The one mission progress report (MissionData.UpdateMission).
    virtual void UpdateMission(MissionType /*type*/, int /*id*/, int /*val*/) {}
};
