// The NewbieMission table's columns and look-ups.
#include "data/tables/NewbieMission.h"

#include "data/tables/RewardTriplet.h"

// Binds NewbieMission column names to row members through member pointers, so the type of the
// member goes with its name, and joins the reward columns on request. The list is built on the
// first call and the same object is returned after that.
const TableColumns<NewbieMissionInfo>& NewbieMissionInfo::Columns() {
    static const TableColumns<NewbieMissionInfo> columns{
        {"newbiemission_id", &NewbieMissionInfo::newbiemission_id},
        {"date", &NewbieMissionInfo::date},
        {"newbiemission_type", &NewbieMissionInfo::newbiemission_type},
        {"newbiemission_type_id", &NewbieMissionInfo::newbiemission_type_id},
        {"newbiemission_value", &NewbieMissionInfo::newbiemission_value},
        {"count_check", &NewbieMissionInfo::count_check},
        {"reward_categorys", &NewbieMissionInfo::reward_categorys},
        {"reward_ids", &NewbieMissionInfo::reward_ids},
        {"reward_counts", &NewbieMissionInfo::reward_counts},
        {"newbiemission_desc", &NewbieMissionInfo::newbiemission_desc},
        {"ads_check", &NewbieMissionInfo::ads_check},
        {"sort_index", &NewbieMissionInfo::sort_index},
    };
    return columns;
}

// The row itself is left unchanged. With 2 categories, 2 ids and 1 count, the result has one
// reward and the log names "NewbieMission".
std::vector<CostItem::Data> NewbieMissionInfo::GetRewardDatas() const {
    return RewardTriplet::Build(reward_categorys, reward_ids, reward_counts, "NewbieMission");
}
