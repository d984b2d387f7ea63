// The base row of every battle table: one round of one stage with its enemies, their equipment
// chances, lives, silver, between-round offers and rewards.
#pragma once

#include "data/tables/TableColumns.h"

#include <map>
#include <string>
#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/StageEnums.h"

struct StageInfo {
    // The columns every derived record reads, for TableColumns' inherited form.
    template <typename Record>
    static std::vector<Column<Record>> ColumnsOf() {
        return {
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
            {"res_background", &StageInfo::res_background},
        };
    }

    // One unit a row places at the round's start: the battle flow turns it into the unit's record.
    struct UnitData {
        int id = 0;                 // Enemy id, or Hero id when heroTables is set
        int level = 0;              //
        int grade = 0;              // enemy_tiers / hero_ratings entry
        std::vector<int> equipIds;  // Equip ids whose chance succeeded, in column order
        bool heroTables = false;    // described by the Hero tables (side PLAYER), else by the Enemy tables
        std::string location;       // the cell name as written ("B4")
        int startX = 0;             // column (the digits)
        int startY = 0;             // row (the letters, base 26, A = 1)

        bool operator==(const UnitData&) const = default;
    };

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
    // The battle map of the stage (a map of content/maps by name).
    std::string res_background;

    virtual ~StageInfo() = default;

    // The fixed rewards: one CostItem::Data(item id, count) per reward_item_ids entry (empty without).
    virtual std::vector<CostItem::Data> GetRewardDatas() const;
    // The round's enemies in column order, each with the equipment its chances gave. Equipment is rolled
    // only when reward_equip_rates has exactly one entry per enemy; a unit whose cell name does not
    // read, or whose level or grade is missing, is left out with a log line.
    virtual std::vector<UnitData> GetEnemyDatas() const;
    // Smelt, Deal and Merchant with their tier, each only when its tier is above 0.
    std::map<RoundBonusType, int> GetRoundBonusType() const;

protected:
    // The shared walk of GetEnemyDatas over one set of unit columns.
    std::vector<UnitData> BuildUnits(const std::vector<int>& ids, const std::vector<int>& levels,
                                     const std::vector<int>& grades,
                                     const std::vector<std::string>& locations, bool heroTables) const;
};
