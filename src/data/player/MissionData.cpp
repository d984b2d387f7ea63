// The mission table: slots per mission id, progress reports with their goal cascade, the daily and
// weekly reset, claims, and the tutorial's progress.
#include "data/player/MissionData.h"

#include <algorithm>

#include "base/DateExtensions.h"
#include "data/DataManager.h"
#include "data/player/PlayerClock.h"
#include "data/player/PlayerTableFeedback.h"
#include "data/tables/GuideMission.h"
#include "data/tables/Mission.h"
#include "engine/Log.h"

namespace {

// Null without a store or a Mission table; callers then behave as if there were no missions.
const Mission* Missions(DataManager* store) {
    return store != nullptr ? store->GetChart<Mission>() : nullptr;
}

}  // namespace

const TableColumns<MissionData>& MissionData::Columns() {
    static const TableColumns<MissionData> columns{
        {"Ids", &MissionData::Ids},
        {"Counts", &MissionData::Counts},
        {"Receives", &MissionData::Receives},
        {"LastDate", &MissionData::LastDate},
        {"guideIdx", &MissionData::guideIdx},
        {"isSkipGuide", &MissionData::isSkipGuide},
        {"isCurrentGuideComplete", &MissionData::isCurrentGuideComplete},
    };
    return columns;
}

// Counts[i] and Receives[i] belong to Ids[i]. A mission id found in several rows shares one slot.
UserData& MissionData::Create(const std::string& name) {
    UserData::Create(name);
    Ids.clear();
    if (const Mission* missions = Missions(Store())) {
        for (const auto& row : missions->rows) {
            if (std::find(Ids.begin(), Ids.end(), row.mission_id) == Ids.end())
                Ids.push_back(row.mission_id);
        }
    }
    Counts.assign(Ids.size(), 0);
    Receives.assign(Ids.size(), false);
    // UpdateData measures from this date, so a new table counts its first day and week from now.
    LastDate = DateExtensions::ToDate(PlayerClock::Now());
    guideIdx = 0;
    isSkipGuide = false;
    isCurrentGuideComplete = false;
    return *this;
}

bool MissionData::ReadRow(const nlohmann::json& row, TableError& error) {
    if (!ColumnUserData<MissionData>::ReadRow(row, error))
        return false;
    // Missions new to the table are appended, which keeps the stored slots in place; their
    // progress starts at 0 and unclaimed.
    if (const Mission* missions = Missions(Store())) {
        for (const auto& mission : missions->rows) {
            if (std::find(Ids.begin(), Ids.end(), mission.mission_id) == Ids.end())
                Ids.push_back(mission.mission_id);
        }
    }
    if (Counts.size() < Ids.size())
        Counts.resize(Ids.size(), 0);
    if (Receives.size() < Ids.size())
        Receives.resize(Ids.size(), false);
    return true;
}

int MissionData::SlotOf(int id) const {
    auto it = std::find(Ids.begin(), Ids.end(), id);
    if (it == Ids.end())
        return -1;
    const int slot = static_cast<int>(it - Ids.begin());
    // Also -1 when either list is too short for the slot, so a result of 0 or more may index both
    // Counts and Receives without another check.
    return slot < static_cast<int>(Counts.size()) && slot < static_cast<int>(Receives.size()) ? slot : -1;
}

// ---- progress

void MissionData::UpdateMission(MissionType type, int id, int val) {
    PlayerTableFeedback& feedback = PlayerTableFeedback::Current();
    // Runs first and regardless of the Mission table, and also for the nested reports made below.
    feedback.NewbieUpdateMission(type, id, val);
    if (const Mission* missions = Missions(Store())) {
        for (const auto& row : missions->rows) {
            // A mission_type_id of 0 accepts any id; a positive one must equal the reported id.
            // The nested reports pass id 0, so they reach only missions that accept any.
            if (row.mission_type != type || (row.mission_type_id > 0 && row.mission_type_id != id))
                continue;
            const int slot = SlotOf(row.mission_id);
            if (slot < 0) {
                engine::Log::Error("UpdateMission: mission {} has no slot", row.mission_id);
                continue;
            }
            const int before = Counts[slot];
            Counts[slot] = before + val;
            // Reports about cleared missions count but do not trigger further ones. This limits
            // the recursion to one level; without it a daily mission of this type could set off
            // itself.
            if (type == MissionType::Mission_Clear_Daily || type == MissionType::Mission_Clear_Weekly)
                continue;
            // True only for the report that crosses the goal. With a goal of 10, going from 8 to
            // 11 fires; going from 11 to 12 does not, because before is no longer below 10. Counts
            // are not capped at the goal, so a cleared mission is reported once until its count
            // falls again.
            if (before < row.mission_value && row.mission_value <= before + val) {
                if (row.category == MissionCategory::Daily) {
                    UpdateMission(MissionType::Mission_Clear_Daily, 0, 1);
                } else if (row.category == MissionCategory::Weekly) {
                    UpdateMission(MissionType::Mission_Clear_Weekly, 0, 1);
                }
            }
        }
    }
    // After the loop, so the popup and the alert see the counts of all matching missions. A report
    // that clears a mission comes through here, and saves, for the nested call as well.
    feedback.RefreshMissionPopup();
    feedback.UpdateMissionAlert();
    SaveData(true, true);
}

int MissionData::GetCount(int id) const {
    const int slot = SlotOf(id);
    return slot < 0 ? 0 : Counts[slot];
}

bool MissionData::IsReceive(int id) const {
    const int slot = SlotOf(id);
    return slot >= 0 && Receives[slot];
}

// Only marks the claim. Whether the goal was reached is not tested here, nor is any reward given.
void MissionData::Receive(int id) {
    const int slot = SlotOf(id);
    if (slot < 0) {
        engine::Log::Error("MissionData::Receive: mission {} has no slot", id);
        return;
    }
    Receives[slot] = true;
    SaveData(true, true);
}

void MissionData::Use(int id, int count) {
    const int slot = SlotOf(id);
    if (slot < 0) {
        engine::Log::Error("MissionData::Use: mission {} has no slot", id);
        return;
    }
    // What is left stays as progress: 25 less 10 leaves 15. The amount is not compared with the
    // progress first, so the caller has to do that.
    Counts[slot] -= count;
    SaveData(true, true);
}

// None asks for every category. The records follow table order, and info points into the Mission
// table's rows, so they must not outlive it.
std::vector<MissionListData> MissionData::GetMissionDatas(MissionCategory category) const {
    std::vector<MissionListData> datas;
    if (const Mission* missions = Missions(Store())) {
        for (const auto& row : missions->rows) {
            if (category != MissionCategory::None && row.category != category)
                continue;
            MissionListData data;
            data.info = &row;
            data.id = row.mission_id;
            // A repeat mission is never shown as claimed, even if its slot is marked.
            data.receive = row.category != MissionCategory::Repeat && IsReceive(row.mission_id);
            data.count = GetCount(row.mission_id);
            // The category asked for, not the row's own: it is None for each record when all are
            // listed.
            data.currentPopupCategory = category;
            datas.push_back(data);
        }
    }
    return datas;
}

// ---- the daily and weekly reset

void MissionData::ResetCategory(MissionCategory category) {
    // Clears progress and claims but does not save; UpdateData does that once for both categories.
    // Slots of missions no longer in the table are left alone.
    if (const Mission* missions = Missions(Store())) {
        for (const auto& row : missions->rows) {
            const int slot = row.category == category ? SlotOf(row.mission_id) : -1;
            if (slot < 0)
                continue;
            Counts[slot] = 0;
            Receives[slot] = false;
        }
    }
}

// Does nothing, not even a save, until a new day has begun since LastDate, so it can be called
// often.
void MissionData::UpdateData() {
    const engine::DateTime now = PlayerClock::Now();
    if (!DateExtensions::IsFutureDate(LastDate, now))
        return;
    ResetCategory(MissionCategory::Daily);
    // Must compare before LastDate is overwritten below; afterwards both dates would fall in the
    // same week and weekly missions would not reset.
    if (!DateExtensions::IsSameWeek(LastDate, now))
        ResetCategory(MissionCategory::Weekly);
    LastDate = DateExtensions::ToAll(now);
    SaveData(false, true);
}

// ---- the tutorial

bool MissionData::IsClearGuide(int idx) const {
    // With guideIdx at 3, step 3 is cleared and step 4 is not; skipping clears every step.
    return isSkipGuide || guideIdx >= idx;
}

bool MissionData::IsClearGuideAll() const {
    const GuideMission* guides = Store() != nullptr ? Store()->GetChart<GuideMission>() : nullptr;
    // Without the GuideMission table the number of steps is 0, so the tutorial counts as finished.
    const int steps = guides != nullptr ? static_cast<int>(guides->rows.size()) : 0;
    return isSkipGuide || guideIdx >= steps;
}

// Changes memory only; the flag is stored by whichever save comes next, and ReceiveGuide clears
// it.
void MissionData::CompleteCurrentGuide() {
    isCurrentGuideComplete = true;
}

// The progress is set before UpdateContents so that the refresh works with the new step. idx is
// taken as given and not compared with the previous value.
void MissionData::ReceiveGuide(int idx) {
    guideIdx = idx;
    isCurrentGuideComplete = false;
    if (Store() != nullptr)
        Store()->Feedback().UpdateContents();
    SaveData(true, true);
}

// guideIdx stays where it was; both clear checks answer true through the flag alone.
void MissionData::SkipGuide() {
    isSkipGuide = true;
    if (Store() != nullptr)
        Store()->Feedback().UpdateContents();
    SaveData(true, true);
}
