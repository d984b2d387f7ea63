// The attendance cycle: day change, the claim with its credit and analytics, and the day list.
#include "data/player/AttendanceData.h"

#include <algorithm>
#include <climits>

#include "base/DateExtensions.h"
#include "data/DataManager.h"
#include "data/player/EventTableFeedback.h"
#include "data/player/PlayerClock.h"
#include "data/player/RewardLog.h"
#include "data/tables/Attendance.h"
#include "engine/Log.h"

namespace {

// Null both without a store and without a loaded chart, so callers need one test for the two
// cases.
const Attendance* Days(DataManager* store) {
    return store != nullptr ? store->GetChart<Attendance>() : nullptr;
}

}  // namespace

const TableColumns<AttendanceData>& AttendanceData::Columns() {
    static const TableColumns<AttendanceData> columns{
        {"lastAttendanceDate", &AttendanceData::lastAttendanceDate},
        {"date", &AttendanceData::date},
        {"continueCount", &AttendanceData::continueCount},
        {"received", &AttendanceData::received},
        {"total", &AttendanceData::total},
    };
    return columns;
}

// Starts on the smallest day number in the chart, wherever its row stands, or on 0 when there are
// no rows. The total starts at 1 because the first day already counts as reached.
UserData& AttendanceData::Create(const std::string& name) {
    UserData::Create(name);
    lastAttendanceDate = DateExtensions::ToDate(PlayerClock::Now());
    date = 0;
    if (const Attendance* days = Days(Store()); days != nullptr && !days->rows.empty()) {
        date = std::min_element(days->rows.begin(), days->rows.end(), [](const auto& a, const auto& b) {
                   return a.date < b.date;
               })->date;
    }
    total = 1;
    received = false;
    return *this;
}

void AttendanceData::UpdateData() {
    // Only a claim or Create moves lastAttendanceDate, so without a claim this test passes again
    // on each later call. The received flag is what stops a second step.
    if (!DateExtensions::IsFutureDate(lastAttendanceDate, PlayerClock::Now()))
        return;
    // The step is not saved here. A stored row that still has the claim and its old date takes the
    // same step again when this runs on it.
    if (received) {
        received = false;
        ++date;
        ++total;
        // Past the largest day the cycle returns to the smallest: with days 1 to 7, 7 becomes 8
        // and then 1, while total keeps growing. The date moves by one, so the chart's day numbers
        // need to be consecutive.
        if (const Attendance* days = Days(Store()); days != nullptr && !days->rows.empty()) {
            int smallest = INT_MAX;
            int largest = INT_MIN;
            for (const auto& row : days->rows) {
                smallest = std::min(smallest, row.date);
                largest = std::max(largest, row.date);
            }
            if (date > largest)
                date = smallest;
        }
    }
    if (Store() != nullptr && Store()->Feedback().HasLobby())
        EventTableFeedback::Current().OpenAttendancePopup();
}

void AttendanceData::RewardDate() {
    if (received || Store() == nullptr)
        return;
    // The row is looked up before anything changes, so a day the chart lacks stays unclaimed.
    const AttendanceInfo* row = nullptr;
    if (const Attendance* days = Days(Store())) {
        for (const auto& candidate : days->rows) {
            if (candidate.date == date) {
                row = &candidate;
                break;
            }
        }
    }
    if (row == nullptr) {
        engine::Log::Error("RewardDate: the Attendance table has no day {}; nothing claimed", date);
        return;
    }
    // Set before the popup and the mission report, so a call to RewardDate from inside them
    // returns at the first test.
    received = true;
    lastAttendanceDate = DateExtensions::ToDate(PlayerClock::Now());
    const std::vector<CostItem::Data> rewards = row->GetRewardDatas();
    EventTableFeedback::Current().OpenReward(rewards);
    // The mission gets the day within the cycle, while the analytics count below is the running
    // total, which does not wrap.
    Store()->Feedback().UpdateMission(MissionType::Attendance, date, 1);
    const RewardLog log = ExtensionMethods::ToRewardLog(rewards, false);
    EventTableFeedback::Current().Analytics("log_attend", {{"type", "CheckInRewardOnce"},
                                                           {"count", std::to_string(total)},
                                                           {"reward_type", log.types},
                                                           {"before_quan", log.before},
                                                           {"reward_quan", log.amount},
                                                           {"after_quan", log.after}});
    SaveData(false, true);
}

std::vector<AttendanceListData> AttendanceData::GetAttendanceDatas() const {
    std::vector<AttendanceListData> list;
    const Attendance* days = Days(Store());
    if (days == nullptr)
        return list;
    for (size_t i = 0; i < days->rows.size(); ++i) {
        const auto& row = days->rows[i];
        AttendanceListData day;
        day.idx = static_cast<int>(i);
        day.date = row.date;
        day.rewardDatas = row.GetRewardDatas();
        // With days 1 to 4 and date 3 unclaimed, days 1 and 2 are Fast and received, 3 is Today
        // and open, and 4 is Future. After a wrap to day 1 the later days are Future again. The
        // list keeps the chart's row order, and idx is the row's position.
        if (row.date < date) {
            day.isReceived = true;
            day.dateType = AttendanceListData::Type::Fast;
        } else if (row.date == date) {
            day.isReceived = received;
            day.dateType = AttendanceListData::Type::Today;
        } else {
            day.dateType = AttendanceListData::Type::Future;
        }
        list.push_back(std::move(day));
    }
    return list;
}
