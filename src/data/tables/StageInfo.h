// BASE-PURPOSE
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/StageEnums.h"

struct StageInfo {
    DungeonType dungeon_type{};
    int stage = 0;
    int round = 0;
    int life = 0;
    int smelt_tier = 0;
    int deal_tier = 0;
    int merchant_tier = 0;
    int silver_success = 0;
    int silver_fail = 0;
    std::vector<int> reward_item_ids;
    std::vector<int> reward_item_counts;
    std::vector<std::vector<int>> equip_ids;
    std::vector<std::vector<float>> reward_equip_rates;
    std::vector<std::string> enemy_locations;
    std::vector<int> enemy_lvs;
    std::vector<int> enemy_ids;
    std::vector<int> enemy_tiers;
    std::vector<std::string> obstacle_locations;
    std::vector<int> obstacle_ids;

    static const TableColumns<StageInfo>& Columns();
};
