// The NewbieMissionAccum table's columns and look-ups.
#include "data/tables/NewbieMissionAccum.h"

#include "data/tables/RewardTriplet.h"

// Describes the NewbieMissionAccum columns as name and member pairs, kept in one static list for
// the life of the program, and converts a row's parallel reward columns into cost values.
const TableColumns<NewbieMissionAccumInfo>& NewbieMissionAccumInfo::Columns() {
    static const TableColumns<NewbieMissionAccumInfo> columns{
        {"newbiemissionaccum_id", &NewbieMissionAccumInfo::newbiemissionaccum_id},
        {"newbiemission_clear_count", &NewbieMissionAccumInfo::newbiemission_clear_count},
        {"reward_categorys", &NewbieMissionAccumInfo::reward_categorys},
        {"reward_ids", &NewbieMissionAccumInfo::reward_ids},
        {"reward_counts", &NewbieMissionAccumInfo::reward_counts},
    };
    return columns;
}

// The categories set the expected number of rewards; a shorter id or count column cuts the list
// there.
std::vector<CostItem::Data> NewbieMissionAccumInfo::GetRewardDatas() const {
    return RewardTriplet::Build(reward_categorys, reward_ids, reward_counts, "NewbieMissionAccum");
}
