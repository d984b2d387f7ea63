// The NewbieAttendance table's columns and look-ups.
#include "data/tables/NewbieAttendance.h"

#include "data/tables/RewardTriplet.h"

// Lists the column-to-member pairs of a NewbieAttendanceInfo row in a static built on first use,
// and joins the row's reward columns into cost values by index.
const TableColumns<NewbieAttendanceInfo>& NewbieAttendanceInfo::Columns() {
    static const TableColumns<NewbieAttendanceInfo> columns{
        {"newbieattendance_id", &NewbieAttendanceInfo::newbieattendance_id},
        {"date", &NewbieAttendanceInfo::date},
        {"reward_categorys", &NewbieAttendanceInfo::reward_categorys},
        {"reward_ids", &NewbieAttendanceInfo::reward_ids},
        {"reward_counts", &NewbieAttendanceInfo::reward_counts},
    };
    return columns;
}

// Missing ids or counts shorten the result instead of failing the call.
std::vector<CostItem::Data> NewbieAttendanceInfo::GetRewardDatas() const {
    return RewardTriplet::Build(reward_categorys, reward_ids, reward_counts, "NewbieAttendance");
}
