// The RandomboxContain table's columns and look-ups.
#include "data/tables/RandomboxContain.h"

#include "base/Rand.h"
#include "data/tables/Hero.h"
#include "data/tables/TableLookup.h"
#include "engine/Log.h"
#include "engine/Random.h"

// Maps the RandomboxContain columns and rolls the contents of one opening. A roll first walks the
// parallel item columns, then draws heroes by tier from the Hero table. Results depend on random
// draws, so two calls on the same row can differ; a caller that shows and grants rewards must keep
// one result.
const TableColumns<RandomboxContainInfo>& RandomboxContainInfo::Columns() {
    static const TableColumns<RandomboxContainInfo> columns{
        {"randomboxcontain_id", &RandomboxContainInfo::randomboxcontain_id},
        {"randombox_id", &RandomboxContainInfo::randombox_id},
        {"item_category", &RandomboxContainInfo::item_category},
        {"item_ids", &RandomboxContainInfo::item_ids},
        {"item_counts_min", &RandomboxContainInfo::item_counts_min},
        {"item_counts_max", &RandomboxContainInfo::item_counts_max},
        {"hero_count", &RandomboxContainInfo::hero_count},
        {"hero_rates", &RandomboxContainInfo::hero_rates},
        {"randomboxcontain_rate", &RandomboxContainInfo::randomboxcontain_rate},
    };
    return columns;
}

std::vector<CostItem::Data> RandomboxContainInfo::GetRewardDatas() const {
    std::vector<CostItem::Data> rewards;
    for (size_t i = 0; i < item_category.size(); ++i) {
        if (i >= item_ids.size() || i >= item_counts_min.size() || i >= item_counts_max.size()) {
            engine::Log::Error("RandomboxContain {}: item {} lacks an id or a count", randomboxcontain_id, i);
            // Ends the item part alone; the hero draws below still take place, and items already
            // added stay.
            break;
        }
        const int count = engine::Random::Range(item_counts_min[i], item_counts_max[i]);
        rewards.emplace_back(item_category[i], item_ids[i], count);
    }
    const Hero* heroes = TableLookup::Chart<Hero>();
    for (int n = 0; n < hero_count; ++n) {
        // The drawn index counts from zero while tiers count from one, so index 2 means tier 3.
        const int tier = Rand::GetIdxFromRates(hero_rates) + 1;
        // A Hero table that is not available is treated like a tier with no heroes, which avoids a
        // null dereference.
        auto offered = heroes != nullptr ? heroes->GetShowingHeroes(tier) : std::vector<const HeroInfo*>{};
        if (offered.empty()) {
            engine::Log::Error("RandomboxContain {}: no offered hero of tier {}", randomboxcontain_id, tier);
            // Uses up this draw without a replacement, so the result can hold fewer than
            // hero_count heroes.
            continue;
        }
        // The upper bound is exclusive: three offered heroes give index 0, 1 or 2. Heroes are not
        // removed after a draw, so one can come up twice.
        const HeroInfo* hero =
            offered[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(offered.size())))];
        CostItem::Data reward;
        reward.category = ItemCategory::Hero;
        reward.typeId = hero->hero_id;
        reward.amount = 1;
        rewards.push_back(reward);
    }
    return rewards;
}
