// The DungeonRuin table's columns and look-ups.
#include "data/tables/DungeonRuin.h"

#include <optional>

#include "base/Rand.h"
#include "data/tables/DistinctRewardIds.h"
#include "engine/Log.h"

// Turns a round's parallel columns into artifact rewards. Index i of item_categorys,
// reward_item_ids, reward_item_counts and reward_item_rates describes one reward, and
// item_categorys sets how many there are. A row can roll its rewards or list them in full, both
// through RuinReward; the table's own GetRewardDatas instead lists distinct ids over all rows.
const TableColumns<DungeonRuinInfo>& DungeonRuinInfo::Columns() {
    static const TableColumns<DungeonRuinInfo> columns{
        StageInfo::ColumnsOf<DungeonRuinInfo>(),
        {
            {"dungeonruin_id", &DungeonRuinInfo::dungeonruin_id},
            {"smelt_cost", &DungeonRuinInfo::smelt_cost},
            {"item_categorys", &DungeonRuinInfo::item_categorys},
            {"reward_item_rates", &DungeonRuinInfo::reward_item_rates},
            {"silver_start", &DungeonRuinInfo::silver_start},
        }};
    return columns;
}

namespace {

// The reward of index i, or none when a column is too short for it.
std::optional<CostItem::Data> RuinReward(const DungeonRuinInfo& row, size_t i) {
    // item_categorys isn't checked here because both callers loop within its size. With 3
    // categories but 2 ids, index 2 is logged and dropped while the first two rewards stand.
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
        // A reward beyond the end of the rates column is rolled at 0 percent instead of reading
        // past the vector.
        const float rate = i < reward_item_rates.size() ? reward_item_rates[i] : 0.0f;
        // The roll comes before the column check, so a reward lacking an id or count is logged
        // here just when its roll succeeds, but on each call of GetMaxRewardDatas.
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
        // The category is fixed, whatever the rows' item_categorys say.
        artifact.category = ItemCategory::Artifact;
        artifact.typeId = id;
        rewards.push_back(artifact);
    }
    return rewards;
}
