// The smelt offers between rounds, by tier and weight.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/StageEnums.h"

struct SmeltInfo {
    int smelt_id = 0;
    int smelt_tier = 0;
    TableType item_type{};
    int item_id = 0;
    int item_count = 0;
    float item_rate = 0.0f;

    static const TableColumns<SmeltInfo>& Columns();
};

class Smelt : public GameTable<SmeltInfo> {
public:
    static constexpr const char* kTableName = "Smelt";
};
