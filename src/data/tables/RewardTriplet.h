// Rewards written as parallel columns of categories, ids and counts, turned into cost values.
#pragma once

#include <string_view>
#include <vector>

#include "data/player/CostItem.h"

class RewardTriplet {
public:
    // One CostItem::Data(categories[i], ids[i], counts[i]) per index of categories, in order. Columns
    // of unequal length are a table fault: the entries past the shortest column are left out and logged.
    static std::vector<CostItem::Data> Build(const std::vector<ItemCategory>& categories,
                                             const std::vector<int>& ids, const std::vector<int>& counts,
                                             std::string_view table = {});
    // One CostItem::Data(ids[i], counts[i]) per Item row id, in order (the same length rule).
    static std::vector<CostItem::Data> BuildItems(const std::vector<int>& ids, const std::vector<int>& counts,
                                                  std::string_view table = {});
};
