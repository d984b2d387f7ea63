// The daily, weekly and repeat missions.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

// Carries one mission row, with numbers and enumerations starting at zero, and links it to the
// table name through GameTable; the rewards stay as separate columns until GetRewardDatas() joins
// them.
struct MissionInfo {
    int mission_id = 0;
    MissionCategory category{};
    MissionType mission_type{};
    int mission_type_id = 0;
    int mission_value = 0;
    bool ads_check = false;
    // Index i of this vector, reward_ids and reward_counts describes one reward, so an edit to one
    // must keep the other two aligned.
    std::vector<ItemCategory> reward_categorys;
    std::vector<int> reward_ids;
    std::vector<int> reward_counts;
    std::string mission_desc;
    int sort_index = 0;

    // One CostItem::Data(reward_categorys[i], reward_ids[i], reward_counts[i]) per entry, in order.
    std::vector<CostItem::Data> GetRewardDatas() const;

    static const TableColumns<MissionInfo>& Columns();
};

class Mission : public GameTable<MissionInfo> {
public:
    static constexpr const char* kTableName = "Mission";
};
