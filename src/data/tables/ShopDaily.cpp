// The ShopDaily table's columns and look-ups.
#include "data/tables/ShopDaily.h"

// Ties the ShopDaily column names to the ShopDailyInfo members that receive their cells.
const TableColumns<ShopDailyInfo>& ShopDailyInfo::Columns() {
    // Each name must match the key in the stored row exactly: a column that is not found is
    // skipped without an error and its member keeps the default.
    static const TableColumns<ShopDailyInfo> columns{
        {"shopdaily_id", &ShopDailyInfo::shopdaily_id},
        {"account_lv", &ShopDailyInfo::account_lv},
        {"slot_count", &ShopDailyInfo::slot_count},
        {"product_categorys", &ShopDailyInfo::product_categorys},
        {"product_ids", &ShopDailyInfo::product_ids},
        {"product_counts", &ShopDailyInfo::product_counts},
        {"cost_types", &ShopDailyInfo::cost_types},
        {"cost_ids", &ShopDailyInfo::cost_ids},
        {"cost_counts", &ShopDailyInfo::cost_counts},
    };
    return columns;
}
