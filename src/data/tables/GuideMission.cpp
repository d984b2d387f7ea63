// The GuideMission table's columns and look-ups.
#include "data/tables/GuideMission.h"

#include "data/tables/RewardTriplet.h"

// Ties the GuideMission table's member names to the fields of GuideMissionInfo and turns a row's
// three reward lists into cost entries. The column list is a function-local static, built on the
// first call and then shared by reference.
const TableColumns<GuideMissionInfo>& GuideMissionInfo::Columns() {
    static const TableColumns<GuideMissionInfo> columns{
        {"guidemission_id", &GuideMissionInfo::guidemission_id},
        {"mission_type", &GuideMissionInfo::mission_type},
        {"mission_type_id", &GuideMissionInfo::mission_type_id},
        {"mission_value", &GuideMissionInfo::mission_value},
        {"count_check", &GuideMissionInfo::count_check},
        {"reward_categorys", &GuideMissionInfo::reward_categorys},
        {"reward_ids", &GuideMissionInfo::reward_ids},
        {"reward_counts", &GuideMissionInfo::reward_counts},
        {"guidemission_desc", &GuideMissionInfo::guidemission_desc},
        {"step", &GuideMissionInfo::step},
        {"bubble_texts", &GuideMissionInfo::bubble_texts},
    };
    return columns;
}

// Combines the three lists by position and returns a new vector on each call, so the caller owns
// the result and the row stays unchanged.
std::vector<CostItem::Data> GuideMissionInfo::GetRewardDatas() const {
    return RewardTriplet::Build(reward_categorys, reward_ids, reward_counts, "GuideMission");
}
