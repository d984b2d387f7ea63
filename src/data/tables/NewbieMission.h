// The newbie event missions by day.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

// Keeps one newbie mission row, its day and its rewards in column form, and gives GameTable the
// row type and table name; GetRewardDatas() combines the three reward vectors when rewards are
// wanted.
struct NewbieMissionInfo {
    int newbiemission_id = 0;
    int date = 0;
    MissionType newbiemission_type{};
    int newbiemission_type_id = 0;
    int newbiemission_value = 0;
    bool count_check = false;
    // The three reward vectors are parallel: position i in each belongs to the same reward, and
    // their order is the order of the result.
    std::vector<ItemCategory> reward_categorys;
    std::vector<int> reward_ids;
    std::vector<int> reward_counts;
    std::string newbiemission_desc;
    bool ads_check = false;
    int sort_index = 0;

    // One CostItem::Data(reward_categorys[i], reward_ids[i], reward_counts[i]) per entry, in order.
    std::vector<CostItem::Data> GetRewardDatas() const;

    static const TableColumns<NewbieMissionInfo>& Columns();
};

class NewbieMission : public GameTable<NewbieMissionInfo> {
public:
    static constexpr const char* kTableName = "NewbieMission";
};
