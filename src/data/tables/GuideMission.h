// The tutorial steps, in table order.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

// Holds one row of the table, with defaults that stand for any column a row leaves out, and gives
// the table class its name and row type. Columns() binds member names to these fields, and
// GetRewardDatas() reads the reward lists back together.
struct GuideMissionInfo {
    int guidemission_id = 0;
    MissionType mission_type{};
    int mission_type_id = 0;
    int mission_value = 0;
    bool count_check = false;
    // These three lists are parallel: index i in each describes the same reward.
    std::vector<ItemCategory> reward_categorys;
    std::vector<int> reward_ids;
    std::vector<int> reward_counts;
    std::string guidemission_desc;
    int step = 0;
    std::vector<std::string> bubble_texts;

    // One CostItem::Data(reward_categorys[i], reward_ids[i], reward_counts[i]) per entry, in order.
    std::vector<CostItem::Data> GetRewardDatas() const;

    static const TableColumns<GuideMissionInfo>& Columns();
};

class GuideMission : public GameTable<GuideMissionInfo> {
public:
    static constexpr const char* kTableName = "GuideMission";
};
