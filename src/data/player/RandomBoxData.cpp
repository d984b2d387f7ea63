// The random-box slots: arrival, start of opening, opening with its roll, reward log and tutorial steps.
#include "data/player/RandomBoxData.h"

#include <algorithm>

#include "base/DateExtensions.h"
#include "base/Rand.h"
#include "base/TextTable.h"
#include "data/DataManager.h"
#include "data/player/EventTableFeedback.h"
#include "data/player/PlayerClock.h"
#include "data/player/RewardLog.h"
#include "data/player/TableTime.h"
#include "data/tables/Randombox.h"
#include "data/tables/RandomboxContain.h"
#include "engine/Log.h"

namespace {

// Null covers a missing store, a missing table and an unknown box id alike; callers treat the
// three the same way.
const RandomboxInfo* BoxRow(DataManager* store, int boxId) {
    auto* boxes = store != nullptr ? store->GetChart<Randombox>() : nullptr;
    return boxes != nullptr ? boxes->Get(boxId) : nullptr;
}

bool InBoxTutorial() {
    return EventTableFeedback::Current().TutorialMissionType() == MissionType::Box_Open;
}

}  // namespace

RandomBoxData::RandomBoxData() {
    // The arrays have their full length from construction on, so slots can be indexed even before
    // Create or ReadRow has run.
    FitSlots();
}

const TableColumns<RandomBoxData>& RandomBoxData::Columns() {
    static const TableColumns<RandomBoxData> columns{
        {"boxIds", &RandomBoxData::boxIds},           {"isUnlocks", &RandomBoxData::isUnlocks},
        {"getDates", &RandomBoxData::getDates},       {"openDates", &RandomBoxData::openDates},
        {"finishDates", &RandomBoxData::finishDates},
    };
    return columns;
}

UserData& RandomBoxData::Create(const std::string& name) {
    UserData::Create(name);
    // Here assign replaces whatever the arrays held, while the resize in FitSlots would keep old
    // entries.
    boxIds.assign(kSlotCount, 0);
    isUnlocks.assign(kSlotCount, false);
    getDates.assign(kSlotCount, "");
    openDates.assign(kSlotCount, "");
    finishDates.assign(kSlotCount, "");
    return *this;
}

bool RandomBoxData::ReadRow(const nlohmann::json& row, TableError& error) {
    if (!ColumnUserData::ReadRow(row, error))
        return false;
    // Other methods index up to kSlotCount without looking at array lengths, so the fit must
    // follow every successful read. A row with two box ids gets a third entry of 0.
    FitSlots();
    return true;
}

void RandomBoxData::FitSlots() {
    boxIds.resize(kSlotCount, 0);
    isUnlocks.resize(kSlotCount, false);
    getDates.resize(kSlotCount);
    openDates.resize(kSlotCount);
    finishDates.resize(kSlotCount);
}

bool RandomBoxData::HoldsBox(int idx) const {
    // The range test comes first and guards the array access, so callers can pass an index they
    // have not checked.
    return idx >= 0 && idx < kSlotCount && boxIds[idx] != 0;
}

int RandomBoxData::GetEmptySlot() const {
    for (int i = 0; i < kSlotCount; ++i) {
        if (boxIds[i] == 0)
            return i;
    }
    return -1;
}

int RandomBoxData::Count() const {
    return static_cast<int>(std::count_if(boxIds.begin(), boxIds.end(), [](int id) { return id > 0; }));
}

void RandomBoxData::Charge(int id, int amount) {
    for (int i = 0; i < amount; ++i) {
        // The search restarts for each box because the slot just filled no longer counts as empty.
        // With slots 0 and 2 free, an amount of 3 fills both, shows one message and drops the
        // third box.
        const int slot = GetEmptySlot();
        if (slot < 0) {
            if (Store() != nullptr)
                Store()->Feedback().SimpleMessage(TextTable::Get("Randombox/Message/NoEmptySlot"));
            break;
        }
        boxIds[slot] = id;
        getDates[slot] = DateExtensions::ToAll(PlayerClock::Now());
        // Clearing both dates marks the new box as not started, which GetRemainTime reports as -1
        // for a box with a waiting time.
        openDates[slot].clear();
        finishDates[slot].clear();
    }
    // One save covers all the boxes added, and it also runs when none found a slot.
    SaveData(false, true);
}

void RandomBoxData::OpenBox(int idx) {
    if (!HoldsBox(idx))
        return;
    const RandomboxInfo* box = BoxRow(Store(), boxIds[idx]);
    if (box == nullptr) {
        engine::Log::Error("OpenBox: Randombox {} has no row; the box stays in slot {}", boxIds[idx], idx);
        return;
    }
    // RewardBox empties the slot and saves by itself, so returning here keeps opening dates from
    // being written into a freed slot.
    if (box->unlock_time <= 0) {
        RewardBox(idx);
        return;
    }
    // The clock is read once, so both dates share the same start: an unlock_time of 3600 puts the
    // finish exactly one hour after the opening.
    const engine::DateTime now = PlayerClock::Now();
    openDates[idx] = DateExtensions::ToAll(now);
    if (InBoxTutorial()) {
        // The tutorial's box opens at once.
        EventTableFeedback::Current().TutorialSetStep(2);
        // A finish equal to the start leaves no seconds to wait, so GetRemainTime gives 0 straight
        // away.
        finishDates[idx] = DateExtensions::ToAll(now);
    } else {
        finishDates[idx] = DateExtensions::ToAll(now.AddSeconds(box->unlock_time));
    }
    SaveData(false, true);
}

void RandomBoxData::RewardBox(int idx) {
    // The finish date is not examined here; a caller that has to respect the waiting time asks
    // GetRemainTime first.
    if (!HoldsBox(idx) || Store() == nullptr)
        return;
    DataManager& store = *Store();
    // The id is kept because EmptySlot sets the slot to 0 while the mission report and the
    // analytics still need it.
    const int boxId = boxIds[idx];
    // The roll comes before any change, so a failed roll leaves the box and its dates untouched.
    const std::optional<std::vector<CostItem::Data>> rolled = store.RollRandomBox(boxId);
    if (!rolled) {
        engine::Log::Error("RewardBox: Randombox {} has no content to roll; the box stays in slot {}", boxId,
                           idx);
        return;
    }
    const std::vector<CostItem::Data>& rewards = *rolled;

    store.Feedback().OpenBoxReward(boxId, rewards);
    // The slot is freed before the rewards are credited. The false passed to ToRewardLog below
    // lets it credit random boxes too, and by then this slot is empty.
    EmptySlot(idx);
    store.Feedback().UpdateMission(MissionType::Box_Open, boxId, 1);
    // This call does the crediting as well as building the record, so it must stay even if the
    // analytics go.
    const RewardLog log = ExtensionMethods::ToRewardLog(rewards, false);
    EventTableFeedback::Current().Analytics("log_reward_box", {{"idx", std::to_string(boxId)},
                                                               {"place", std::to_string(idx)},
                                                               {"reward_type", log.types},
                                                               {"before_quan", log.before},
                                                               {"reward_quan", log.amount},
                                                               {"after_quan", log.after}});
    SaveData(true, true);
    if (InBoxTutorial())
        EventTableFeedback::Current().TutorialSetStep(3);
}

void RandomBoxData::EmptySlot(int idx) {
    boxIds[idx] = 0;
    getDates[idx].clear();
    openDates[idx].clear();
    finishDates[idx].clear();
}

int RandomBoxData::GetRemainTime(int idx) const {
    if (!HoldsBox(idx))
        return 0;
    const RandomboxInfo* box = BoxRow(Store(), boxIds[idx]);
    const engine::DateTime now = PlayerClock::Now();
    engine::Log::Info("GetRemainTime  {} | {} | {}", idx, finishDates[idx], DateExtensions::ToAll(now));
    // This test comes before the one for an empty finish date, so a box without waiting time gives
    // 0 and not -1.
    if (box == nullptr || box->unlock_time <= 0)
        return 0;
    if (finishDates[idx].empty())
        return -1;
    const auto left = TableTime::SecondsBetween(now, DateExtensions::ToDateTime(finishDates[idx]));
    // A finish 90 seconds ahead gives 90 and one 10 seconds past gives 0. The clamp keeps negative
    // results free for the "not started" answer.
    return static_cast<int>(std::max<std::int64_t>(0, left));
}

std::vector<RandomBoxListData> RandomBoxData::GetDatas() const {
    std::vector<RandomBoxListData> list;
    // Empty slots are listed too, so the position in the list equals the slot index.
    for (int i = 0; i < kSlotCount; ++i)
        list.push_back({i, boxIds[i], getDates[i], openDates[i], finishDates[i], isUnlocks[i]});
    return list;
}
