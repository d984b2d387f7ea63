// Reward triplets and Item id pairs as cost values.
#include "data/tables/RewardTriplet.h"

#include <algorithm>

#include "engine/Log.h"

namespace {

// Returns the shortest column's length and logs when that is below the wanted number. With 3
// wanted and 2 available it returns 2 and reports "2 of 3".
size_t UsableLength(std::string_view table, size_t wanted, size_t shortest) {
    if (shortest < wanted) {
        engine::Log::Error("{}: reward columns of unequal length ({} of {} entries usable)", table, shortest,
                           wanted);
    }
    return shortest;
}

}  // namespace

std::vector<CostItem::Data> RewardTriplet::Build(const std::vector<ItemCategory>& categories,
                                                 const std::vector<int>& ids, const std::vector<int>& counts,
                                                 std::string_view table) {
    // The categories give the wanted length, while the minimum over all three columns keeps every
    // index in the loop within bounds.
    const size_t n =
        UsableLength(table, categories.size(), std::min({categories.size(), ids.size(), counts.size()}));
    std::vector<CostItem::Data> rewards;
    rewards.reserve(n);
    for (size_t i = 0; i < n; ++i)
        rewards.emplace_back(categories[i], ids[i], counts[i]);
    return rewards;
}

// Works like Build without a category column: the ids set the wanted length, and the category is
// left to the two-argument CostItem::Data constructor. Empty ids give an empty result with no log
// line.
std::vector<CostItem::Data> RewardTriplet::BuildItems(const std::vector<int>& ids,
                                                      const std::vector<int>& counts,
                                                      std::string_view table) {
    const size_t n = UsableLength(table, ids.size(), std::min(ids.size(), counts.size()));
    std::vector<CostItem::Data> rewards;
    rewards.reserve(n);
    for (size_t i = 0; i < n; ++i)
        rewards.emplace_back(ids[i], counts[i]);
    return rewards;
}
