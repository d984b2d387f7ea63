// The reward item ids of a whole battle table, each once, in the order first met.
#pragma once

#include <unordered_set>
#include <vector>

template <typename Row>
std::vector<int> DistinctRewardIds(const std::vector<Row>& rows) {
    std::vector<int> ids;
    std::unordered_set<int> seen;
    for (const Row& row : rows) {
        for (int id : row.reward_item_ids) {
            if (seen.insert(id).second)
                ids.push_back(id);
        }
    }
    return ids;
}
