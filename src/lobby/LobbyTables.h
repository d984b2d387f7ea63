// The current data store's tables as the lobby reads them: none while no store or table is loaded.
#pragma once

#include "data/DataManager.h"

namespace lobby_tables {

// A player table.
template <typename T>
T* Table() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<T>() : nullptr;
}

// A game table.
template <typename T>
const T* Chart() {
    DataManager* store = DataManager::Current();
    return store ? store->GetChart<T>() : nullptr;
}

}  // namespace lobby_tables
