// One day of an attendance calendar (the daily attendance and the newbie event's): the day number, its
// first reward, and the collected and today marks.
#pragma once

#include "core/CostItemView.h"
#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/AttendanceData.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

using AttendanceList = CustomList<AttendanceListData>;

class AttendanceListItem : public ListItem<AttendanceListData> {
public:
    static constexpr const char* kTemplateKey = "Prefabs/List/AttendanceListItem";

    engine::ObjectRef<engine::Text> dateText;
    engine::ObjectRef<CostItemView> rewardItem;
    engine::ObjectRef<engine::GameObject> receivedObj, todayObj;

    void SetData(Record record) override;

    // Registers the day template (a tap on the day is the row's click).
    static void RegisterTemplate();
};
