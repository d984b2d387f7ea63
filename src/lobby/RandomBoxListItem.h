// One random-box slot of the battle page: empty, not started (its whole waiting time), opening (a
// countdown with the open-now gem price) or ready to open.
#pragma once

#include "core/ButtonUtil.h"
#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/CostItem.h"
#include "data/player/RandomBoxData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using RandomBoxList = CustomList<RandomBoxListData>;

class RandomBoxListItem : public ListItem<RandomBoxListData> {
public:
    KESTRAVA_NESTED_ENUM(State, Empty = 0, NotStarted = 1, Opening = 2, Ready = 3)

    engine::ObjectRef<engine::GameObject> waitObj, openObj, completeObj, timeObj;
    engine::ObjectRef<ButtonUtil> openButton;
    engine::ObjectRef<engine::Image> randomBoxImage;
    engine::ObjectRef<engine::Text> stateText, remainTimeText;
    CostItem::Data openCostData{ItemCategory::Currency, static_cast<int>(ItemType::Gem), 0};

    // The state a slot shows, read from the slot and the box's row.
    static State StateOf(const RandomBoxListData& slot);

    void SetData(Record record) override;
    void ClickOpenNow() {}
    State state() const { return state_; }

protected:
    void OnDisable() override;

private:
    engine::Routine Countdown(int remain);
    void StopCountdown();

    engine::RoutineHandle countdown_;
    State state_ = State::Empty;
};
