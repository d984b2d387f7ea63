// The ShopPass table's columns and look-ups.
#include "data/tables/ShopPass.h"

// Ties the ShopPass column names to the ShopPassInfo members that receive their cells.
const TableColumns<ShopPassInfo>& ShopPassInfo::Columns() {
    // The member's type selects the cell rule, so changing a type in ShopPassInfo also changes how
    // its column is read.
    static const TableColumns<ShopPassInfo> columns{
        {"shoppass_id", &ShopPassInfo::shoppass_id},
        {"pass_type", &ShopPassInfo::pass_type},
        {"shop_id", &ShopPassInfo::shop_id},
        {"step", &ShopPassInfo::step},
        {"reward_category", &ShopPassInfo::reward_category},
        {"reward_id", &ShopPassInfo::reward_id},
        {"reward_count", &ShopPassInfo::reward_count},
        {"required_pp_count", &ShopPassInfo::required_pp_count},
    };
    return columns;
}
