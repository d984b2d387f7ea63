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

    static const TableColumns<BattleInfo>& Columns();
};

class Battle : public GameTable<BattleInfo> {
public:
    static constexpr const char* kTableName = "Battle";
};
