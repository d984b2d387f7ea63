// The newbie event rewards for a count of cleared missions.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

struct NewbieMissionAccumInfo {
    int newbiemissionaccum_id = 0;
    int newbiemission_clear_count = 0;
    std::vector<ItemCategory> reward_categorys;
    std::vector<int> reward_ids;
    std::vector<int> reward_counts;

    // One CostItem::Data(reward_categorys[i], reward_ids[i], reward_counts[i]) per entry, in order.
    std::vector<CostItem::Data> GetRewardDatas() const;

    static const TableColumns<NewbieMissionAccumInfo>& Columns();
};

class NewbieMissionAccum : public GameTable<NewbieMissionAccumInfo> {
public:
    static constexpr const char* kTableName = "NewbieMissionAccum";
};
