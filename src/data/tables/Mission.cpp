// The Mission table's columns and look-ups.
#include "data/tables/Mission.h"

#include "data/tables/RewardTriplet.h"

// Maps Mission column names to MissionInfo members in a static list built once, and turns the
// three reward columns of a row into cost values through RewardTriplet.
const TableColumns<MissionInfo>& MissionInfo::Columns() {
    static const TableColumns<MissionInfo> columns{
        {"mission_id", &MissionInfo::mission_id},
        {"category", &MissionInfo::category},
        {"mission_type", &MissionInfo::mission_type},
        {"mission_type_id", &MissionInfo::mission_type_id},
        {"mission_value", &MissionInfo::mission_value},
        {"ads_check", &MissionInfo::ads_check},
        {"reward_categorys", &MissionInfo::reward_categorys},
        {"reward_ids", &MissionInfo::reward_ids},
        {"reward_counts", &MissionInfo::reward_counts},
        {"mission_desc", &MissionInfo::mission_desc},
        {"sort_index", &MissionInfo::sort_index},
    };
    return columns;
}

// Builds a new vector on every call. The "Mission" argument just labels the log line written when
// ids or counts run out before the categories do.
std::vector<CostItem::Data> MissionInfo::GetRewardDatas() const {
    return RewardTriplet::Build(reward_categorys, reward_ids, reward_counts, "Mission");
}
