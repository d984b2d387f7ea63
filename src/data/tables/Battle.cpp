// The Battle table's columns and look-ups.
#include "data/tables/Battle.h"

#include "base/Rand.h"
#include "engine/Log.h"

// Binds the Battle columns, adding its own to those inherited from StageInfo, and builds a round's
// rewards. A win draws one box by weight and adds the fixed rewards; the two other getters list
// the fixed rewards and the possible boxes without drawing.
const TableColumns<BattleInfo>& BattleInfo::Columns() {
    static const TableColumns<BattleInfo> columns{
        StageInfo::ColumnsOf<BattleInfo>(),
        {
            {"battle_id", &BattleInfo::battle_id},
            {"battle_type", &BattleInfo::battle_type},
            {"chapter", &BattleInfo::chapter},
            {"chapter_name", &BattleInfo::chapter_name},
            {"reward_randombox_item_ids", &BattleInfo::reward_randombox_item_ids},
            {"reward_randombox_item_rates", &BattleInfo::reward_randombox_item_rates},
        }};
    return columns;
}

namespace {

// The percent is left alone here; only the box list sets it.
CostItem::Data Box(int boxId) {
    CostItem::Data box;
    box.category = ItemCategory::Randombox;
    box.typeId = boxId;
    box.amount = 1;
    return box;
}

}  // namespace

std::vector<CostItem::Data> BattleInfo::GetRewardDatas() const {
    std::vector<CostItem::Data> rewards;
    if (!reward_randombox_item_ids.empty() && reward_randombox_item_ids.front() > 0) {
        const int index = Rand::GetIdxFromRates(reward_randombox_item_rates);
        // Covers a failed draw as well as a weight list longer than the id list; the fixed rewards
        // still follow.
        if (index >= 0 && index < static_cast<int>(reward_randombox_item_ids.size())) {
            rewards.push_back(Box(reward_randombox_item_ids[static_cast<size_t>(index)]));
        } else {
            engine::Log::Error("Battle {}: box weight index {} has no box id", battle_id, index);
        }
    }
    for (auto& reward : StageInfo::GetRewardDatas())
        rewards.push_back(std::move(reward));
    return rewards;
}

std::vector<CostItem::Data> BattleInfo::GetCurrencyRewardDatas() const {
    return StageInfo::GetRewardDatas();
}

// Uses the same first-id test as the draw, so both agree on whether a round has boxes.
std::vector<CostItem::Data> BattleInfo::GetRandomboxRewardDatas() const {
    std::vector<CostItem::Data> boxes;
    if (reward_randombox_item_ids.empty() || reward_randombox_item_ids.front() <= 0)
        return boxes;
    for (size_t i = 0; i < reward_randombox_item_ids.size(); ++i) {
        CostItem::Data box = Box(reward_randombox_item_ids[i]);
        // The raw weight, not scaled to 100; a box without a weight gets 0.
        box.percent = i < reward_randombox_item_rates.size() ? reward_randombox_item_rates[i] : 0.0f;
        boxes.push_back(box);
    }
    return boxes;
}
