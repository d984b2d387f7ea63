// The DungeonRuin table's columns and look-ups.
#include "data/tables/DungeonRuin.h"

const TableColumns<DungeonRuinInfo>& DungeonRuinInfo::Columns() {
    static const TableColumns<DungeonRuinInfo> columns{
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
        {"dungeonruin_id", &DungeonRuinInfo::dungeonruin_id},
        {"smelt_cost", &DungeonRuinInfo::smelt_cost},
        {"item_categorys", &DungeonRuinInfo::item_categorys},
        {"reward_item_rates", &DungeonRuinInfo::reward_item_rates},
        {"silver_start", &DungeonRuinInfo::silver_start},
    };
    return columns;
}
