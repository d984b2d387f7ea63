// The rounds of the normal stages, by difficulty, chapter, stage and round.
#pragma once

#include <string>
#include <vector>

#include "data/tables/GameTable.h"
#include "data/tables/StageEnums.h"
#include "data/tables/StageInfo.h"

struct BattleInfo : StageInfo {
    int battle_id = 0;
    BattleType battle_type{};
    int chapter = 0;
    std::string chapter_name;
    std::vector<int> reward_randombox_item_ids;
    std::vector<float> reward_randombox_item_rates;

    // One box drawn by reward_randombox_item_rates ({Randombox, id, 1}) when the first box id is above
    // 0, then the fixed rewards.
    std::vector<CostItem::Data> GetRewardDatas() const override;
    // The fixed rewards only.
    std::vector<CostItem::Data> GetCurrencyRewardDatas() const;
    // Every possible box with its weight as percent; empty when the first box id is not above 0.
    std::vector<CostItem::Data> GetRandomboxRewardDatas() const;

    static const TableColumns<BattleInfo>& Columns();
};

class Battle : public GameTable<BattleInfo> {
public:
    static constexpr const char* kTableName = "Battle";
};
