// The newbie event attendance rewards by day.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

struct NewbieAttendanceInfo {
    int newbieattendance_id = 0;
    int date = 0;
    std::vector<ItemCategory> reward_categorys;
    std::vector<int> reward_ids;
    std::vector<int> reward_counts;

    // One CostItem::Data(reward_categorys[i], reward_ids[i], reward_counts[i]) per entry, in order.
    std::vector<CostItem::Data> GetRewardDatas() const;

    static const TableColumns<NewbieAttendanceInfo>& Columns();
};

class NewbieAttendance : public GameTable<NewbieAttendanceInfo> {
public:
    static constexpr const char* kTableName = "NewbieAttendance";
};
