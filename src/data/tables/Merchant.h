// The merchant offers between rounds, priced in silver.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/StageEnums.h"

// Holds one merchant row as plain values that start at zero and ties that row type to its table
// name through GameTable; a field is tied to a column by its entry in Columns().
struct MerchantInfo {
    int merchant_id = 0;
    int merchant_tier = 0;
    TableType item_type{};
    int item_id = 0;
    int item_count = 0;
    int cost_silver_count = 0;
    float item_rate = 0.0f;

    static const TableColumns<MerchantInfo>& Columns();
};

class Merchant : public GameTable<MerchantInfo> {
public:
    static constexpr const char* kTableName = "Merchant";
};
