// The price of each spirit level and the artifact slots it opens.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"

struct SpiritLvInfo {
    int spiritlv_id = 0;
    int cost_spirit_count = 0;
    std::vector<int> cost_item_id;
    std::vector<int> cost_item_count;
    int artifact_slot_open_num = 0;

    static const TableColumns<SpiritLvInfo>& Columns();
};

class SpiritLv : public GameTable<SpiritLvInfo> {
public:
    static constexpr const char* kTableName = "SpiritLv";
};
