// The DungeonRuin table's columns and look-ups.
#include "data/tables/DungeonRuin.h"

#include <optional>

#include "core/Rand.h"
#include "data/tables/DistinctRewardIds.h"
#include "engine/Log.h"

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

namespace {

// The reward of index i, or none when a column is too short for it.
std::optional<CostItem::Data> RuinReward(const DungeonRuinInfo& row, size_t i) {
    if (i >= row.reward_item_ids.size() || i >= row.reward_item_counts.size()) {
        engine::Log::Error("DungeonRuin {}: reward {} has no id or count", row.dungeonruin_id, i);
        return std::nullopt;
    }
    return CostItem::Data(row.item_categorys[i], row.reward_item_ids[i], row.reward_item_counts[i]);
}

}  // namespace

std::vector<CostItem::Data> DungeonRuinInfo::GetRewardDatas() const {
    std::vector<CostItem::Data> rewards;
    if (reward_item_ids.empty())
        return rewards;
    for (size_t i = 0; i < item_categorys.size(); ++i) {
        const float rate = i < reward_item_rates.size() ? reward_item_rates[i] : 0.0f;
        if (!ExtensionMethods::IsSuccess(rate))
            continue;
        if (auto reward = RuinReward(*this, i))
            rewards.push_back(*reward);
    }
    return rewards;
}

std::vector<CostItem::Data> DungeonRuinInfo::GetMaxRewardDatas() const {
    std::vector<CostItem::Data> rewards;
    if (reward_item_ids.empty())
        return rewards;
    for (size_t i = 0; i < item_categorys.size(); ++i) {
        if (auto reward = RuinReward(*this, i))
            rewards.push_back(*reward);
    }
    return rewards;
}

std::vector<CostItem::Data> DungeonRuin::GetRewardDatas() const {
    std::vector<CostItem::Data> rewards;
    for (int id : DistinctRewardIds(rows)) {
        CostItem::Data artifact;
        artifact.category = ItemCategory::Artifact;
        artifact.typeId = id;
        rewards.push_back(artifact);
    }
    return rewards;
}
