// The newbie event: its upkeep, progress counting, lists, red dots and claims.
#include "data/player/NewbieData.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "base/DateExtensions.h"
#include "data/DataManager.h"
#include "data/player/EventTableFeedback.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerClock.h"
#include "data/player/TableTime.h"
#include "data/tables/NewbieAttendance.h"
#include "data/tables/NewbieMission.h"
#include "data/tables/NewbieMissionAccum.h"

namespace {

// Keeps event progress in parallel vectors: an id's index in missionIds or missionAccumIds is also
// the index of its count and claim flag, so those vectors must change length together. Create sets
// up a fresh row, and UpdateData fits an existing one to the tables and moves the event day on.
// UpdateMission adds progress, the list getters join table rows with their saved slots, the alert
// checks read those lists and flags, and the claims set a flag, refresh the battle page and save.
// currentDate gates both mission counting and attendance claims.
template <typename T>
const T* Rows(DataManager* store) {
    return store != nullptr ? store->GetChart<T>() : nullptr;
}

// Bounds-checked read that returns a copy. An index of -1, which the list getters use for an id
// without a slot, yields the fallback, so such a row shows a count of 0 and no claim.
template <typename T>
T At(const std::vector<T>& list, int i, T fallback = T{}) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : fallback;
}

bool AnyFalse(const std::vector<bool>& flags) {
    return std::find(flags.begin(), flags.end(), false) != flags.end();
}

AttendanceListData::Type DayType(int date, int current) {
    if (date < current)
        return AttendanceListData::Type::Fast;
    return date == current ? AttendanceListData::Type::Today : AttendanceListData::Type::Future;
}

}  // namespace

const TableColumns<NewbieData>& NewbieData::Columns() {
    static const TableColumns<NewbieData> columns{
        {"startDate", &NewbieData::startDate},
        {"missionIds", &NewbieData::missionIds},
        {"missionCounts", &NewbieData::missionCounts},
        {"missionReceives", &NewbieData::missionReceives},
        {"missionAccumIds", &NewbieData::missionAccumIds},
        {"missionAccumReceives", &NewbieData::missionAccumReceives},
        {"attendanceReceives", &NewbieData::attendanceReceives},
        {"continueCount", &NewbieData::continueCount},
        {"lastDate", &NewbieData::lastDate},
        {"currentDate", &NewbieData::currentDate},
        {"isContinueComplete", &NewbieData::isContinueComplete},
        {"isContinueReceive", &NewbieData::isContinueReceive},
        {"finishDate", &NewbieData::finishDate},
    };
    return columns;
}

// Gives 0 when the table is absent or empty. UpdateData uses the result as the upper limit of the
// event day.
int NewbieData::LargestMissionDate() const {
    int largest = 0;
    if (auto* missions = Rows<NewbieMission>(Store())) {
        for (const auto& row : missions->rows)
            largest = std::max(largest, row.date);
    }
    return largest;
}

// The end lies the last mission day plus the constant's days after the given moment: with a last
// day of 7 and a constant of 3, ten days after now.
std::string NewbieData::FinishFrom(const engine::DateTime& now) const {
    const float limit = Store() != nullptr ? Store()->GetConstValue("newbie_limit_time") : 0.0f;
    return DateExtensions::ToAll(now.AddDays(LargestMissionDate()).AddDays(limit));
}

UserData& NewbieData::Create(const std::string& name) {
    UserData::Create(name);
    const engine::DateTime now = PlayerClock::Now();
    startDate = DateExtensions::ToDate(now);
    lastDate = startDate;
    missionIds.clear();
    if (auto* missions = Rows<NewbieMission>(Store())) {
        for (const auto& row : missions->rows)
            missionIds.push_back(row.newbiemission_id);
    }
    // Sized from the ids just collected, so counts and flags line up with them slot by slot.
    missionCounts.assign(missionIds.size(), 0);
    missionReceives.assign(missionIds.size(), false);
    missionAccumIds.clear();
    if (auto* accums = Rows<NewbieMissionAccum>(Store())) {
        for (const auto& row : accums->rows)
            missionAccumIds.push_back(row.newbiemissionaccum_id);
    }
    missionAccumReceives.assign(missionAccumIds.size(), false);
    auto* days = Rows<NewbieAttendance>(Store());
    attendanceReceives.assign(days != nullptr ? days->rows.size() : 0, false);
    continueCount = 0;
    currentDate = 1;
    isContinueComplete = false;
    isContinueReceive = false;
    finishDate = FinishFrom(now);
    return *this;
}

void NewbieData::UpdateData() {
    const auto* missions = Rows<NewbieMission>(Store());
    const auto* accums = Rows<NewbieMissionAccum>(Store());
    const auto* days = Rows<NewbieAttendance>(Store());
    // The trigger is a different number of rows. The ids are rebuilt first because both resets
    // take their length from them. Without a loaded table the saved progress stays as it is.
    // Accumulated reward flags are not touched here, so they survive a restart of the missions.
    if (missions != nullptr && missions->rows.size() != missionIds.size()) {
        // A changed mission table starts the newbie missions over.
        missionIds.clear();
        for (const auto& row : missions->rows)
            missionIds.push_back(row.newbiemission_id);
        missionCounts.assign(missionIds.size(), 0);
        missionReceives.assign(missionIds.size(), false);
    }
    // Evens out a row whose vectors differ in length. Existing entries keep their values and added
    // slots start at zero or unclaimed.
    missionCounts.resize(missionIds.size(), 0);
    missionReceives.resize(missionIds.size(), false);
    if (accums != nullptr && accums->rows.size() != missionAccumIds.size()) {
        missionAccumIds.clear();
        for (const auto& row : accums->rows)
            missionAccumIds.push_back(row.newbiemissionaccum_id);
        missionAccumReceives.assign(missionAccumIds.size(), false);
    }
    missionAccumReceives.resize(missionAccumIds.size(), false);
    // Attendance flags are stored by row position, so the vector is only ever lengthened here:
    // going from 7 rows to 10 keeps the seven old flags and adds three unclaimed ones.
    if (days != nullptr && attendanceReceives.size() < days->rows.size())
        attendanceReceives.resize(days->rows.size(), false);

    const engine::DateTime now = PlayerClock::Now();
    if (DateExtensions::IsFutureDate(lastDate, now)) {
        const engine::DateTime today = now.Date();
        // Both sides are cut to midnight so that the hour of the first login does not matter. The
        // start day counts as day 1: three days after it, 3 + 1 gives day 4.
        const int day = TableTime::WholeDays(TableTime::Read(startDate).Date(), today) + 1;
        // The event day stops at the last day that has missions. If that day is 7, a player
        // returning on day 12 stays at 7.
        currentDate = std::min(day, LargestMissionDate());
        // A gap other than exactly one day breaks the attendance streak. This must run before
        // lastDate is overwritten below, or the gap would always be zero.
        if (std::abs(TableTime::WholeDays(TableTime::Read(lastDate).Date(), today)) != 1)
            continueCount = 0;
        lastDate = DateExtensions::ToDate(now);
    }
    // A row without an end date gets one counted from now, not from startDate.
    if (finishDate.empty())
        finishDate = FinishFrom(now);
}

// Adds the reported amount to each row that passes the type, target and day filters; one report
// can advance several missions. Counts are not capped at the goal. The popup, the alert and the
// save follow even when no row matched.
void NewbieData::UpdateMission(MissionType missionType, int missionId, int missionCount) {
    if (auto* missions = Rows<NewbieMission>(Store())) {
        for (const auto& row : missions->rows) {
            if (row.newbiemission_type != missionType)
                continue;
            // A type id of 0 in the table accepts a report about any id; another value must equal
            // the reported one.
            if (row.newbiemission_type_id != 0 && row.newbiemission_type_id != missionId)
                continue;
            // Missions of later days count only when the row says so.
            if (row.date > currentDate && !row.count_check)
                continue;
            auto slot = std::find(missionIds.begin(), missionIds.end(), row.newbiemission_id);
            const auto idx = static_cast<size_t>(slot - missionIds.begin());
            // The iterator is tested as well as the index because a row may have no slot yet, and
            // the counts could be shorter than the ids.
            if (slot != missionIds.end() && idx < missionCounts.size())
                missionCounts[idx] += missionCount;
        }
    }
    EventTableFeedback::Current().RefreshNewbiePopup();
    EventTableFeedback::Current().UpdateAlert(ContentsCategory::Newbie, ContentsSubCategory::Newbie_Mission);
    SaveData(true, true);
}

std::vector<AttendanceListData> NewbieData::GetAttendanceData() const {
    std::vector<AttendanceListData> list;
    auto* days = Rows<NewbieAttendance>(Store());
    if (days == nullptr)
        return list;
    for (size_t i = 0; i < days->rows.size(); ++i) {
        const auto& row = days->rows[i];
        const int idx = static_cast<int>(i);
        list.push_back({idx, row.date, row.GetRewardDatas(), At(attendanceReceives, idx),
                        DayType(row.date, currentDate)});
    }
    return list;
}

std::vector<MissionListData> NewbieData::GetMissionDatas(int date) const {
    std::vector<MissionListData> list;
    auto* missions = Rows<NewbieMission>(Store());
    if (missions == nullptr)
        return list;
    for (const auto& row : missions->rows) {
        // A positive date selects that one day. Otherwise the current day is left out: on day 3, a
        // date of 0 returns the missions of days 1 and 2.
        const bool wanted = date > 0 ? row.date == date : row.date < currentDate;
        if (!wanted)
            continue;
        auto slot = std::find(missionIds.begin(), missionIds.end(), row.newbiemission_id);
        const int idx = slot == missionIds.end() ? -1 : static_cast<int>(slot - missionIds.begin());
        MissionListData& shown = list.emplace_back();
        shown.id = row.newbiemission_id;
        shown.count = At(missionCounts, idx);
        shown.receive = At(missionReceives, idx);
        // Points into the loaded table and not at a copy, so the list must not outlive the table's
        // rows.
        shown.newbieInfo = &row;
    }
    return list;
}

// Lists the whole span from the first to the last mission day, including days without missions:
// rows on days 1, 2 and 4 give entries for 1, 2, 3 and 4. The early return on an empty table keeps
// the INT_MAX start value out of the loop.
std::vector<NewbieMissionDateListData> NewbieData::GetMissionDateDatas() const {
    std::vector<NewbieMissionDateListData> list;
    auto* missions = Rows<NewbieMission>(Store());
    if (missions == nullptr || missions->rows.empty())
        return list;
    int smallest = INT_MAX;
    for (const auto& row : missions->rows)
        smallest = std::min(smallest, row.date);
    for (int date = smallest; date <= LargestMissionDate(); ++date) {
        const auto type = DayType(date, currentDate);
        // Future days never show an alert, even if early counting has already met a goal there.
        list.push_back({date, type, type != AttendanceListData::Type::Future && IsAlertMission(date)});
    }
    return list;
}

int NewbieData::ClaimedMissions() const {
    return static_cast<int>(std::count(missionReceives.begin(), missionReceives.end(), true));
}

// Completion is worked out on the spot from the number of claimed missions, not from those merely
// finished. With 5 claims, a row asking for 5 is complete and one asking for 10 is not.
std::vector<NewbieMissionAccumListData> NewbieData::GetMissionAccumDatas() const {
    std::vector<NewbieMissionAccumListData> list;
    auto* accums = Rows<NewbieMissionAccum>(Store());
    if (accums == nullptr)
        return list;
    const int claimed = ClaimedMissions();
    for (size_t i = 0; i < accums->rows.size(); ++i) {
        const auto& row = accums->rows[i];
        auto slot = std::find(missionAccumIds.begin(), missionAccumIds.end(), row.newbiemissionaccum_id);
        const int idx = slot == missionAccumIds.end() ? -1 : static_cast<int>(slot - missionAccumIds.begin());
        list.push_back({row.newbiemissionaccum_id, static_cast<int>(i), row.newbiemission_clear_count,
                        claimed >= row.newbiemission_clear_count, At(missionAccumReceives, idx),
                        row.GetRewardDatas()});
    }
    return list;
}

// True when a mission in the selection has met its goal and is still unclaimed. The date has the
// same meaning as in GetMissionDatas, and newbieInfo can be read without a check because that
// method fills it for each entry.
bool NewbieData::IsAlertMission(int date) const {
    for (const auto& mission : GetMissionDatas(date)) {
        if (!mission.receive && mission.count >= mission.newbieInfo->newbiemission_value)
            return true;
    }
    return false;
}

bool NewbieData::IsAlertAccumMission() const {
    for (const auto& accum : GetMissionAccumDatas()) {
        if (accum.isComplete && !accum.isReceived)
            return true;
    }
    return false;
}

bool NewbieData::IsAlertAttendance() const {
    if (currentDate <= 0)
        return false;
    // Day d sits at index d - 1, so the loop covers day 1 up to and including the current day.
    // Missed earlier days raise the alert too.
    for (int i = 0; i < currentDate; ++i) {
        if (i < static_cast<int>(attendanceReceives.size()) && !attendanceReceives[i])
            return true;
    }
    return false;
}

bool NewbieData::IsAlertAttendanceContinue() const {
    return isContinueComplete && !isContinueReceive;
}

bool NewbieData::IsAlert() const {
    return IsAlertAttendance() || IsAlertAttendanceContinue() || IsAlertMission(0) || IsAlertAccumMission();
}

void NewbieData::RefreshBattlePage() {
    if (Store() != nullptr && Store()->Feedback().HasLobby())
        Store()->Feedback().RefreshBattlePage();
}

// Sets the flag without comparing count and goal and without crediting anything; both are up to
// the caller. The new claim also counts towards the accumulated rewards.
void NewbieData::ReceiveMission(int id) {
    auto slot = std::find(missionIds.begin(), missionIds.end(), id);
    const auto idx = static_cast<size_t>(slot - missionIds.begin());
    if (slot != missionIds.end() && idx < missionReceives.size())
        missionReceives[idx] = true;
    RefreshBattlePage();
    SaveData(true, true);
}

void NewbieData::ReceiveAccumMission(int id) {
    auto slot = std::find(missionAccumIds.begin(), missionAccumIds.end(), id);
    const auto idx = static_cast<size_t>(slot - missionAccumIds.begin());
    if (slot != missionAccumIds.end() && idx < missionAccumReceives.size())
        missionAccumReceives[idx] = true;
    RefreshBattlePage();
    SaveData(true, true);
}

void NewbieData::ReceiveContinueReward() {
    isContinueReceive = true;
    RefreshBattlePage();
    SaveData(true, true);
}

void NewbieData::ReceiveAttendance(int date, bool noAds) {
    const int idx = date - 1;
    // Rejects day 0, days still to come, days without a flag and repeated claims. The tests run
    // left to right, so the flag is read only after the index is known to be in range.
    if (date < 1 || date > currentDate || idx >= static_cast<int>(attendanceReceives.size()) ||
        attendanceReceives[idx])
        return;
    attendanceReceives[idx] = true;
    RefreshBattlePage();
    if (noAds) {
        // The streak grows when the previous day was claimed, in whatever way; day 1 has no
        // predecessor and always counts. The first test also keeps idx - 1 from becoming negative.
        if (date == 1 || attendanceReceives[idx - 1])
            ++continueCount;
        const int needed =
            Store() != nullptr ? static_cast<int>(Store()->GetConstValue("newbieattendance_date")) : 0;
        // Once set, completion stays: a streak reset in UpdateData clears continueCount but not
        // this flag, so a reward already earned can still be claimed.
        if (!isContinueReceive && !isContinueComplete && continueCount >= needed)
            isContinueComplete = true;
    }
    // UpdateData measures the next gap from this day, so a claim the day before keeps the streak
    // alive.
    lastDate = DateExtensions::ToDate(PlayerClock::Now());
    SaveData(true, true);
}

// The answer is false only when three things hold together: the tutorial is over, the end date has
// not passed, and some mission, accumulated or attendance flag is unclaimed. Without a mission
// table the tutorial counts as unfinished, so the result is true.
bool NewbieData::IsClearAll() const {
    auto* missions = Store() != nullptr ? Store()->GetTable<MissionData>() : nullptr;
    const bool tutorialOver = missions != nullptr && missions->IsClearGuideAll();
    const bool running =
        DateExtensions::ToTick(TableTime::Read(finishDate)) >= DateExtensions::ToTick(PlayerClock::Now());
    const bool unclaimed =
        AnyFalse(missionReceives) || AnyFalse(missionAccumReceives) || AnyFalse(attendanceReceives);
    return !(tutorialOver && running && unclaimed);
}
