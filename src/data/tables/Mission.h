// The daily, weekly and repeat missions.
#pragma once

#include <string>
#include <vector>

#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

struct MissionInfo {
    int mission_id = 0;
    MissionCategory category{};
    MissionType mission_type{};
    int mission_type_id = 0;
    int mission_value = 0;
    bool ads_check = false;
    std::vector<ItemCategory> reward_categorys;
    std::vector<int> reward_ids;
    std::vector<int> reward_counts;
    std::string mission_desc;
    int sort_index = 0;

    static const TableColumns<MissionInfo>& Columns();
};

class Mission : public GameTable<MissionInfo> {
public:
    static constexpr const char* kTableName = "Mission";
};
