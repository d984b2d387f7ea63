// Look-ups shared by the game tables: the first row that matches, and the tables of the live store.
#pragma once

#include <vector>

#include "data/DataManager.h"

namespace TableLookup {

// The first row for which match holds, or none.
template <typename Row, typename Match>
const Row* First(const std::vector<Row>& rows, Match match) {
    for (const Row& row : rows) {
        if (match(row))
            return &row;
    }
    return nullptr;
}

// Every row for which match holds, in table order.
template <typename Row, typename Match>
std::vector<const Row*> All(const std::vector<Row>& rows, Match match) {
    std::vector<const Row*> found;
    for (const Row& row : rows) {
        if (match(row))
            found.push_back(&row);
    }
    return found;
}

// Game table T of the live data store, parsed on first use; none without a store or a readable table.
template <typename T>
T* Chart() {
    DataManager* store = DataManager::Current();
    return store != nullptr ? store->GetChart<T>() : nullptr;
}

// Player table T of the live data store; none without a store or that table.
template <typename T>
T* Table() {
    DataManager* store = DataManager::Current();
    return store != nullptr ? store->GetTable<T>() : nullptr;
}

}  // namespace TableLookup
