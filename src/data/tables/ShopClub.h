// The club steps, their missions and rewards.
#pragma once

#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/EconomyEnums.h"
#include "data/tables/GameTable.h"
#include "data/tables/ItemCategory.h"

// Holds one ShopClub row as plain data, filled through Columns(), and turns its reward columns
// into cost items on request; ShopClub is the table that keeps the rows.
struct ShopClubInfo {
    int shopclub_id = 0;
    ClubType club_type{};
    int shop_id = 0;
    int step = 0;
    // Parallel to reward_ids and reward_counts: entry i of all three describes one reward, so the
    // lists must be edited together.
    std::vector<ItemCategory> reward_categorys;
    std::vector<int> reward_ids;
    std::vector<int> reward_counts;
    MissionType mission_type{};
    int mission_id = 0;
    int mission_count = 0;

    // One CostItem::Data(reward_categorys[i], reward_ids[i], reward_counts[i]) per entry, in order.
    std::vector<CostItem::Data> GetRewardDatas() const;

    static const TableColumns<ShopClubInfo>& Columns();
};

class ShopClub : public GameTable<ShopClubInfo> {
public:
    static constexpr const char* kTableName = "ShopClub";
};
