// The Shop table's columns and look-ups.
#include "data/tables/Shop.h"

const TableColumns<ShopInfo>& ShopInfo::Columns() {
    static const TableColumns<ShopInfo> columns{
        {"shop_id", &ShopInfo::shop_id},
        {"category", &ShopInfo::category},
        {"category_sub", &ShopInfo::category_sub},
        {"sort_index", &ShopInfo::sort_index},
        {"purchase_renew_type", &ShopInfo::purchase_renew_type},
        {"purchase_limit_count", &ShopInfo::purchase_limit_count},
        {"cost_category", &ShopInfo::cost_category},
        {"cost_id", &ShopInfo::cost_id},
        {"cost_count", &ShopInfo::cost_count},
        {"product_categorys", &ShopInfo::product_categorys},
        {"product_ids", &ShopInfo::product_ids},
        {"product_counts", &ShopInfo::product_counts},
        {"unlock_mission_type", &ShopInfo::unlock_mission_type},
        {"unlock_mission_id", &ShopInfo::unlock_mission_id},
        {"unlock_mission_value", &ShopInfo::unlock_mission_value},
        {"unlock_time_limt", &ShopInfo::unlock_time_limt},
        {"purchase_start", &ShopInfo::purchase_start},
        {"purchase_end", &ShopInfo::purchase_end},
        {"product_label_type", &ShopInfo::product_label_type},
        {"product_label_val", &ShopInfo::product_label_val},
        {"product_name", &ShopInfo::product_name},
        {"product_desc1", &ShopInfo::product_desc1},
        {"res_name", &ShopInfo::res_name},
        {"recommend_popup", &ShopInfo::recommend_popup},
        {"recommend_mission_type", &ShopInfo::recommend_mission_type},
        {"recommend_mission_id", &ShopInfo::recommend_mission_id},
        {"recommend_mission_value", &ShopInfo::recommend_mission_value},
        {"recommend_time_limit", &ShopInfo::recommend_time_limit},
        {"recommend_res", &ShopInfo::recommend_res},
        {"purchase_limit_time", &ShopInfo::purchase_limit_time},
    };
    return columns;
}
