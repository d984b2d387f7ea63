// One mission row, of the missions popup or of the newbie event: the text (with its category on the tab
// of every mission), the rewards, the progress bar, and the go, claim, video-claim or done state.
#pragma once

#include "core/CostList.h"
#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/PlayerListRecords.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using MissionList = CustomList<MissionListData>;

class MissionListItem : public ListItem<MissionListData> {
public:
    static constexpr const char* kTemplateKey = "Prefabs/List/MissionListItem";

    engine::ObjectRef<engine::Image> frameImage;
    engine::Color frameColorNormal{0.17f, 0.22f, 0.32f, 1.0f};
    engine::Color frameColorComplete{0.2f, 0.34f, 0.26f, 1.0f};
    engine::ObjectRef<engine::Text> descText;
    engine::Color textColorNormal = engine::Color::White();
    engine::Color textColorComplete{0.75f, 1.0f, 0.8f, 1.0f};
    engine::ObjectRef<engine::Image> progressBarImage;
    engine::Color progressBarColorNormal{0.95f, 0.62f, 0.2f, 1.0f};
    engine::Color progressBarColorComplete{0.3f, 0.8f, 0.45f, 1.0f};
    engine::ObjectRef<engine::Text> progressText;
    engine::ObjectRef<CostList> rewardList;
    engine::ObjectRef<engine::GameObject> receiveButton, advertiseButton, moveButton, completeObj;

    void SetData(Record record) override;
    // The mission's go action.
    void ClickMove();
    // Claims the row (re-read first: a row claimed meanwhile credits nothing).
    void ClickReceive();
    // Claims the row after a rewarded video.
    void ClickAdvertise();

    // The row's text: "[category] " on the tab of every mission, then the mission's text with its goal.
    static std::string DescOf(const MissionListData& row);
    // Registers the row template.
    static void RegisterTemplate();
};
