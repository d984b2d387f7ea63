// The Merchant table's columns and look-ups.
#include "data/tables/Merchant.h"

// Pairs the name of each MerchantInfo column with a pointer to the member that holds it; the list
// is a function-local static, built on the first call and shared by reference afterwards.
const TableColumns<MerchantInfo>& MerchantInfo::Columns() {
    static const TableColumns<MerchantInfo> columns{
        {"merchant_id", &MerchantInfo::merchant_id}, {"merchant_tier", &MerchantInfo::merchant_tier},
        {"item_type", &MerchantInfo::item_type},     {"item_id", &MerchantInfo::item_id},
        {"item_count", &MerchantInfo::item_count},   {"cost_silver_count", &MerchantInfo::cost_silver_count},
        {"item_rate", &MerchantInfo::item_rate},
    };
    return columns;
}
