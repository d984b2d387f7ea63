// The Attendance table's columns and look-ups.
#include "data/tables/Attendance.h"

#include "data/tables/RewardTriplet.h"

// Binds the Attendance columns and turns a day's three parallel reward lists into cost items.
const TableColumns<AttendanceInfo>& AttendanceInfo::Columns() {
    static const TableColumns<AttendanceInfo> columns{
        {"attendance_id", &AttendanceInfo::attendance_id},       {"date", &AttendanceInfo::date},
        {"reward_categorys", &AttendanceInfo::reward_categorys}, {"reward_ids", &AttendanceInfo::reward_ids},
        {"reward_counts", &AttendanceInfo::reward_counts},
    };
    return columns;
}

// Entry i of each list describes one reward, so the lists need equal lengths; the content check
// reports a mismatch.
std::vector<CostItem::Data> AttendanceInfo::GetRewardDatas() const {
    return RewardTriplet::Build(reward_categorys, reward_ids, reward_counts, "Attendance");
}
