// A random-box slot.
#include "lobby/RandomBoxListItem.h"

#include "base/Util.h"
#include "base/Yielders.h"
#include "core/GameLookups.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/Randombox.h"

namespace {

// Turns a random-box slot into one of four looks and runs the countdown of a box that is opening.
// SetData asks StateOf for the state, which combines the slot, the box's row and the stored
// remaining time, then switches the objects and texts to match. In the opening state it starts
// Countdown, which calls SetData again at zero, so the next look is worked out from the stored
// data and not assumed. At most one countdown is tracked, through countdown_.
const RandomboxInfo* BoxRow(int boxId) {
    DataManager* store = DataManager::Current();
    const Randombox* boxes = store ? store->GetChart<Randombox>() : nullptr;
    return boxes ? boxes->Get(boxId) : nullptr;
}

// Without a data store or slot table the result is 0, which StateOf reads as a finished wait.
int RemainOf(int idx) {
    DataManager* store = DataManager::Current();
    const RandomBoxData* slots = store ? store->GetTable<RandomBoxData>() : nullptr;
    return slots ? slots->GetRemainTime(idx) : 0;
}

void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.get())
        live->SetActive(shown);
}

}  // namespace

// The order of the tests matters: an empty slot has no row to look up, and a box with no row or no
// unlock time is ready without its timer being read. For a box with an unlock time of 3600, a
// remaining time of -1 gives NotStarted, 120 gives Opening and 0 gives Ready.
RandomBoxListItem::State RandomBoxListItem::StateOf(const RandomBoxListData& slot) {
    if (slot.boxId <= 0)
        return State::Empty;
    const RandomboxInfo* box = BoxRow(slot.boxId);
    if (!box || box->unlock_time <= 0)
        return State::Ready;
    const int remain = RemainOf(slot.idx);
    if (remain < 0)
        return State::NotStarted;
    return remain > 0 ? State::Opening : State::Ready;
}

void RandomBoxListItem::StopCountdown() {
    if (countdown_)
        StopRoutine(countdown_);
    // Clearing the handle makes a repeated call harmless, as happens when SetData follows
    // OnDisable.
    countdown_ = {};
}

void RandomBoxListItem::OnDisable() {
    StopCountdown();
}

void RandomBoxListItem::SetData(Record record) {
    // The old countdown has to end before the record changes, or it would keep writing its time
    // and price over the new slot.
    StopCountdown();
    ListItem::SetData(std::move(record));
    const RandomBoxListData slot = data ? *data : RandomBoxListData{};
    state_ = StateOf(slot);
    const RandomboxInfo* box = BoxRow(slot.boxId);
    if (engine::Image* image = randomBoxImage.get()) {
        // A box whose row is missing still gets the ready look, but its picture is hidden because
        // there is no icon name to load.
        image->gameObject()->SetActive(state_ != State::Empty && box);
        if (box && state_ != State::Empty) {
            image->SetSprite("Graphic/Randombox/" + box->randombox_Icon);
            image->SetNativeSize();
        }
    }
    engine::Text* label = stateText.get();
    switch (state_) {
        case State::Empty:
            Show(waitObj, true);
            Show(openObj, false);
            Show(completeObj, false);
            Show(timeObj, false);
            if (label)
                label->SetText(TextManager::Get("Randombox/Slot"));
            break;
        case State::NotStarted:
            Show(waitObj, true);
            Show(openObj, false);
            Show(completeObj, false);
            Show(timeObj, true);
            if (label)
                label->SetText(TextManager::Get("Randombox/Btn/Unlock/Start"));
            // The wait has not begun, so this is the box's full unlock time, not a remaining one.
            if (engine::Text* time = remainTimeText.get())
                time->SetText(Util::GetTimeDaySecString(box ? box->unlock_time : 0));
            break;
        case State::Opening:
            Show(waitObj, false);
            Show(openObj, true);
            Show(completeObj, false);
            Show(timeObj, true);
            if (label)
                label->SetText("");
            // The routine is started only on an active object; OnDisable ends it when the object
            // is switched off.
            if (gameObject()->activeInHierarchy())
                countdown_ = StartRoutine(Countdown(RemainOf(slot.idx)));
            break;
        case State::Ready:
            Show(waitObj, false);
            Show(openObj, false);
            Show(completeObj, true);
            Show(timeObj, false);
            if (label)
                label->SetText(TextManager::Get("Randombox/Btn/Open"));
            break;
    }
}

// Time and price are rewritten together each second, so the open-now cost follows the remaining
// time. Starting from 3 it shows 3, 2 and 1, then redraws after the third wait.
engine::Routine RandomBoxListItem::Countdown(int remain) {
    while (remain > 0) {
        if (engine::Text* time = remainTimeText.get())
            time->SetText(Util::GetTimeString(remain));
        openCostData.amount = GameLookups::GetRandomBoxUnlockCost(remain);
        if (ButtonUtil* button = openButton.get())
            button->SetCost(openCostData);
        co_await Yielders::Get1Sec();
        --remain;
    }
    // Ready now: the row redraws itself in the ready look.
    countdown_ = {};
    // The handle is already cleared here, since SetData begins with StopCountdown and would
    // otherwise stop the very routine that is calling it. If the stored time is still above zero,
    // SetData starts a new countdown.
    SetData(data);
}
