// Rewards, units and round offers of a battle-table row.
#include "data/tables/StageInfo.h"

#include "base/GridLocation.h"
#include "base/Rand.h"
#include "data/tables/Equip.h"
#include "data/tables/RewardTriplet.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"

// Turns the parallel columns of one battle row into ready lists: fixed rewards, placed units and
// the between-round offers. Units take the longest path: GetEnemyDatas hands its columns to
// BuildUnits, which rolls each unit's equipment through RollEquipment and parses its cell. Faulty
// entries are logged and left out while the rest of the row is still used. Since equipment is
// random, two calls on the same row can give different units.
std::vector<CostItem::Data> StageInfo::GetRewardDatas() const {
    return RewardTriplet::BuildItems(reward_item_ids, reward_item_counts, "stage rewards");
}

std::vector<StageInfo::UnitData> StageInfo::GetEnemyDatas() const {
    return BuildUnits(enemy_ids, enemy_lvs, enemy_tiers, enemy_locations, false);
}

// A tier of 0 or below leaves its key out of the map, so callers can test for presence: tiers 2, 0
// and 1 give Smelt 2 and Merchant 1, with no Deal entry.
std::map<RoundBonusType, int> StageInfo::GetRoundBonusType() const {
    std::map<RoundBonusType, int> bonuses;
    if (smelt_tier > 0)
        bonuses[RoundBonusType::Smelt] = smelt_tier;
    if (deal_tier > 0)
        bonuses[RoundBonusType::Deal] = deal_tier;
    if (merchant_tier > 0)
        bonuses[RoundBonusType::Merchant] = merchant_tier;
    return bonuses;
}

namespace {

std::vector<int> RollEquipment(const std::vector<int>& ids, const std::vector<float>& rates) {
    std::vector<int> worn;
    const Equip* equips = TableLookup::Chart<Equip>();
    // Each chance is rolled on its own, so a unit can end up with several pieces or none. The loop
    // follows rates, so ids beyond the last rate are never given.
    for (size_t j = 0; j < rates.size(); ++j) {
        // The roll comes before the id checks, so a missing or unknown id is logged only when its
        // chance succeeds.
        if (!ExtensionMethods::IsSuccess(rates[j]))
            continue;
        if (j >= ids.size()) {
            engine::Log::Error("stage row: an equipment chance without an equip id (index {})", j);
            continue;
        }
        if (equips == nullptr || equips->Get(ids[j]) == nullptr) {
            engine::Log::Error("stage row: equip id {} has no Equip row", ids[j]);
            continue;
        }
        worn.push_back(ids[j]);
    }
    return worn;
}

}  // namespace

std::vector<StageInfo::UnitData> StageInfo::BuildUnits(const std::vector<int>& ids,
                                                       const std::vector<int>& levels,
                                                       const std::vector<int>& grades,
                                                       const std::vector<std::string>& locations,
                                                       bool heroTables) const {
    // One rate list per unit is required, or nobody in the row gets equipment: three units with
    // two rate lists roll nothing.
    const bool withEquipment = !reward_equip_rates.empty() && reward_equip_rates.size() == ids.size();
    std::vector<UnitData> units;
    units.reserve(ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        // ids sets the number of units; the other columns are matched by index. Skipping unit i
        // does not shift the units after it.
        if (i >= levels.size() || i >= grades.size() || i >= locations.size()) {
            engine::Log::Error("stage {} round {}: unit {} lacks a level, grade or cell", stage, round, i);
            continue;
        }
        std::vector<int> equipment;
        if (withEquipment) {
            // An empty list stands in when equip_ids is shorter than the rates; being static, it
            // lets both branches pass a reference without a copy.
            static const std::vector<int> none;
            equipment = RollEquipment(i < equip_ids.size() ? equip_ids[i] : none, reward_equip_rates[i]);
        }
        // Parsing follows the equipment roll, so a unit dropped here has already used its random
        // draws; swapping the steps would change the sequence of draws.
        auto cell = GridLocation::Parse(locations[i]);
        if (!cell) {
            engine::Log::Error("stage {} round {}: unit {} has an unreadable cell \"{}\"", stage, round, i,
                               locations[i]);
            continue;
        }
        // The cell is kept both as text and as numbers: \"B4\" gives startX 4 and startY 2.
        units.push_back(UnitData{ids[i], levels[i], grades[i], std::move(equipment), heroTables, locations[i],
                                 cell->x, cell->y});
    }
    return units;
}
