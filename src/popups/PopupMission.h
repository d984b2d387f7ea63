// The missions popup: the daily, weekly and repeat missions with the player's progress, on four tabs
// (every mission, daily, weekly, repeat), each row claimed alone or by video, all finished rows claimed
// at once, and the time left until the daily or weekly reset.
#pragma once

#include <vector>

#include "core/ButtonUtil.h"
#include "core/TabButtons.h"
#include "data/player/PlayerListRecords.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "popups/FeaturePopup.h"
#include "popups/MissionListItem.h"
#include "popups/PopupCountdown.h"

class PopupMission : public FeaturePopup {
public:
    static constexpr const char* kReceiveAllButton = "MissionReceiveAll";

    engine::ObjectRef<engine::GameObject> remainTimeObj;
    engine::ObjectRef<engine::Text> remainTimeText;
    engine::ObjectRef<MissionList> missionList;
    engine::ObjectRef<ButtonUtil> receiveAllButton;
    engine::ObjectRef<TabButtons> tabButtons;
    PopupCountdown countdown;

    void Open() override;
    // Tab 0 every mission, 1 daily, 2 weekly, 3 repeat.
    void GoTab(int tabNum) override;
    void UpdatePopup() override;
    // Claims every shown finished row (a video row only for an ads-free player) with one reward popup.
    void ClickReceiveAll();

    // Unclaimed first, then progress descending (uncapped), category, sort index and mission id.
    static void Sort(std::vector<MissionListData>& rows);
    // Registers the popup's template and its row.
    static void RegisterTemplate();

private:
    void ShowRemainTime();
};
