// The deal offers between rounds: a gain paid for with a buff on the player.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/StageEnums.h"

struct DealInfo {
    int deal_id = 0;
    int deal_tier = 0;
    TableType item_type{};
    int item_id = 0;
    int item_count = 0;
    int cost_buff_id = 0;
    int cost_buff_val = 0;
    int cost_buff_round = 0;
    float item_rate = 0.0f;

    static const TableColumns<DealInfo>& Columns();
};

class Deal : public GameTable<DealInfo> {
public:
    static constexpr const char* kTableName = "Deal";
};
