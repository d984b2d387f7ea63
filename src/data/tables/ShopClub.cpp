// The ShopClub table's columns and look-ups.
#include "data/tables/ShopClub.h"

#include "data/tables/RewardTriplet.h"

// Ties the ShopClub column names to the ShopClubInfo members that receive their cells, and joins
// the three reward columns of a row into one list of cost items.
const TableColumns<ShopClubInfo>& ShopClubInfo::Columns() {
    // Built on the first call and shared by later ones, so callers may keep the reference.
    static const TableColumns<ShopClubInfo> columns{
        {"shopclub_id", &ShopClubInfo::shopclub_id},
        {"club_type", &ShopClubInfo::club_type},
        {"shop_id", &ShopClubInfo::shop_id},
        {"step", &ShopClubInfo::step},
        {"reward_categorys", &ShopClubInfo::reward_categorys},
        {"reward_ids", &ShopClubInfo::reward_ids},
        {"reward_counts", &ShopClubInfo::reward_counts},
        {"mission_type", &ShopClubInfo::mission_type},
        {"mission_id", &ShopClubInfo::mission_id},
        {"mission_count", &ShopClubInfo::mission_count},
    };
    return columns;
}

// The columns are joined by index: ids {7, 8} with counts {1, 5} give item 7 once and item 8 five
// times, each under the category at its own index.
std::vector<CostItem::Data> ShopClubInfo::GetRewardDatas() const {
    return RewardTriplet::Build(reward_categorys, reward_ids, reward_counts, "ShopClub");
}
