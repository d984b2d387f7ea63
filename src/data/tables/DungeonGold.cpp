// The DungeonGold table's columns and look-ups.
#include "data/tables/DungeonGold.h"

#include "data/tables/DistinctRewardIds.h"

const TableColumns<DungeonGoldInfo>& DungeonGoldInfo::Columns() {
    static const TableColumns<DungeonGoldInfo> columns{
        {"dungeon_type", &StageInfo::dungeon_type},
        {"stage", &StageInfo::stage},
        {"round", &StageInfo::round},
        {"life", &StageInfo::life},
        {"smelt_tier", &StageInfo::smelt_tier},
        {"deal_tier", &StageInfo::deal_tier},
        {"merchant_tier", &StageInfo::merchant_tier},
        {"silver_success", &StageInfo::silver_success},
        {"silver_fail", &StageInfo::silver_fail},
        {"reward_item_ids", &StageInfo::reward_item_ids},
        {"reward_item_counts", &StageInfo::reward_item_counts},
        {"equip_ids", &StageInfo::equip_ids},
        {"reward_equip_rates", &StageInfo::reward_equip_rates},
        {"enemy_locations", &StageInfo::enemy_locations},
        {"enemy_lvs", &StageInfo::enemy_lvs},
        {"enemy_ids", &StageInfo::enemy_ids},
        {"enemy_tiers", &StageInfo::enemy_tiers},
        {"obstacle_locations", &StageInfo::obstacle_locations},
        {"obstacle_ids", &StageInfo::obstacle_ids},
        {"dungeongold_id", &DungeonGoldInfo::dungeongold_id},
        {"start_silver", &DungeonGoldInfo::start_silver},
        {"limit_time", &DungeonGoldInfo::limit_time},
        {"smelt_cost", &DungeonGoldInfo::smelt_cost},
    };
    return columns;
}

std::vector<CostItem::Data> DungeonGold::GetRewardDatas() const {
    std::vector<CostItem::Data> rewards;
    for (int id : DistinctRewardIds(rows))
        rewards.emplace_back(id, 0);
    return rewards;
}
