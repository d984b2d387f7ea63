// The EquipOption table's columns and look-ups.
#include "data/tables/EquipOption.h"

#include <algorithm>

#include "base/Rand.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"

// Rolls the random options of battle equipment. GetCandidates narrows the rows by dungeon, kind
// and tier, and Draw picks one of them by its weight for the tier. GetRandomBuff makes a single
// draw, while GetInitBuff makes several from one candidate list, more the further the tier lies
// above the lowest tier_min.
const TableColumns<EquipOptionInfo>& EquipOptionInfo::Columns() {
    static const TableColumns<EquipOptionInfo> columns{
        {"equipoption_id", &EquipOptionInfo::equipoption_id},
        {"dungeon_type", &EquipOptionInfo::dungeon_type},
        {"equip_type", &EquipOptionInfo::equip_type},
        {"buff_id", &EquipOptionInfo::buff_id},
        {"buff_vals", &EquipOptionInfo::buff_vals},
        {"tier_min", &EquipOptionInfo::tier_min},
        {"tier_rates", &EquipOptionInfo::tier_rates},
    };
    return columns;
}

std::vector<const EquipOptionInfo*> EquipOption::GetCandidates(DungeonType dungeonType,
                                                               EquipmentType equipType, int equipTier) const {
    // The result points into rows, so it must not be kept across a reload of the table.
    return TableLookup::All(rows, [&](const EquipOptionInfo& row) {
        return row.dungeon_type == dungeonType && row.equip_type == equipType && row.tier_min <= equipTier;
    });
}

namespace {

std::optional<EquipOptionRoll> Draw(const std::vector<const EquipOptionInfo*>& candidates, int equipTier) {
    if (candidates.empty())
        return std::nullopt;
    std::vector<float> rates;
    rates.reserve(candidates.size());
    for (const EquipOptionInfo* row : candidates) {
        // Tiers count from 1 and tier_rates from 0: tier 3 reads entry 2.
        const int at = equipTier - 1;
        if (at < 0 || at >= static_cast<int>(row->tier_rates.size())) {
            engine::Log::Error("EquipOption {} has no weight for tier {}", row->equipoption_id, equipTier);
            // The 0 holds the row's place: rates and candidates must stay the same length and
            // order, because the drawn index is used on both.
            rates.push_back(0.0f);
        } else {
            rates.push_back(row->tier_rates[static_cast<size_t>(at)]);
        }
    }
    const int index = Rand::GetIdxFromRates(rates);
    // An index outside the list counts as no draw, and the caller gets none even though candidates
    // exist.
    if (index < 0 || index >= static_cast<int>(candidates.size()))
        return std::nullopt;
    return EquipOptionRoll{candidates[static_cast<size_t>(index)]->equipoption_id, 1};
}

}  // namespace

std::optional<EquipOptionRoll> EquipOption::GetRandomBuff(DungeonType dungeonType, EquipmentType equipType,
                                                          int equipTier) const {
    return Draw(GetCandidates(dungeonType, equipType, equipTier), equipTier);
}

std::vector<EquipOptionRoll> EquipOption::GetInitBuff(DungeonType dungeonType, EquipmentType equipType,
                                                      int equipTier) const {
    const auto candidates = GetCandidates(dungeonType, equipType, equipTier);
    std::vector<EquipOptionRoll> options;
    if (candidates.empty())
        return options;
    int lowest = candidates.front()->tier_min;
    for (const EquipOptionInfo* row : candidates)
        lowest = std::min(lowest, row->tier_min);
    // With tier 4 and candidates whose tier_min is 1 and 2, lowest is 1 and the item gets 1 + 2 x
    // 3 = 7 draws. A tier equal to lowest gets one.
    const int draws = 1 + (equipTier > lowest ? 2 * (equipTier - lowest) : 0);
    for (int i = 0; i < draws; ++i) {
        // A draw that yields nothing is skipped, not repeated, so the list can be shorter than
        // draws.
        if (auto roll = Draw(candidates, equipTier))
            options.push_back(*roll);
    }
    return options;
}
