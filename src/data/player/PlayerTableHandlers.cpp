// The cost handlers of the currency, hero, spirit and artifact tables.
#include "data/player/PlayerTableHandlers.h"

#include "data/DataManager.h"
#include "data/player/ArtifactData.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/SpiritData.h"
#include "engine/Log.h"

namespace {

// The lookup runs on each operation, so handlers can be registered before the tables are loaded. A
// missing table is logged, and the handlers then answer false or 0, or do nothing.
template <typename Table>
Table* TableOf(DataManager& store) {
    Table* table = store.GetTable<Table>();
    if (table == nullptr)
        engine::Log::Error("Cost operation: the {} table is not loaded", Table::kTableName);
    return table;
}

// Currency is the one category here that fills all five operations.
CostHandler CurrencyHandler(DataManager& store) {
    CostHandler handler;
    handler.has = [&store](const CostItem::Data& cost) {
        // CoinData works on a local copy, so whatever it changes in the cost never reaches the
        // caller's record. The use and charge operations below copy for the same reason.
        CostItem::Data resolved = cost;
        auto* coins = TableOf<CoinData>(store);
        return coins != nullptr && coins->Has(resolved);
    };
    handler.get = [&store](const CostItem::Data& cost) {
        auto* coins = TableOf<CoinData>(store);
        // A result of 0 can mean an empty balance or a missing table; the log entry from TableOf
        // tells them apart.
        return coins != nullptr ? coins->GetValue(cost.itemType) : 0;
    };
    handler.use = [&store](const CostItem::Data& cost) {
        CostItem::Data resolved = cost;
        auto* coins = TableOf<CoinData>(store);
        return coins != nullptr && coins->Use(resolved);
    };
    handler.charge = [&store](const CostItem::Data& cost, bool force) {
        CostItem::Data resolved = cost;
        if (auto* coins = TableOf<CoinData>(store))
            coins->Charge(resolved, force);
    };
    handler.set = [&store](const CostItem::Data& cost) {
        if (auto* coins = TableOf<CoinData>(store))
            coins->SetValue(cost.itemType, cost.amount);
    };
    return handler;
}

// Heroes and spirits: copies held by id.
template <typename Table>
CostHandler CopiesHandler(DataManager& store) {
    // The set operation stays unassigned, so copies can be counted, used and charged through this
    // handler but not overwritten.
    CostHandler handler;
    handler.has = [&store](const CostItem::Data& cost) {
        auto* table = TableOf<Table>(store);
        // Holding exactly the asked amount is enough: with 5 copies, a cost of 5 passes and a cost
        // of 6 fails.
        return table != nullptr && table->GetCount(cost.typeId) >= cost.amount;
    };
    handler.get = [&store](const CostItem::Data& cost) {
        auto* table = TableOf<Table>(store);
        return table != nullptr ? table->GetCount(cost.typeId) : 0;
    };
    handler.use = [&store](const CostItem::Data& cost) {
        auto* table = TableOf<Table>(store);
        return table != nullptr && table->Use(cost.typeId, cost.amount);
    };
    // The force flag has no effect on copies, so its parameter is left unnamed.
    handler.charge = [&store](const CostItem::Data& cost, bool) {
        if (auto* table = TableOf<Table>(store))
            table->Charge(cost.typeId, cost.amount);
    };
    return handler;
}

// Only charge is assigned: artifacts can be granted through the store's cost operations, but not
// checked, counted, spent or set.
CostHandler ArtifactHandler(DataManager& store) {
    CostHandler handler;
    handler.charge = [&store](const CostItem::Data& cost, bool) {
        if (auto* artifacts = TableOf<ArtifactData>(store))
            artifacts->Charge(cost.typeId);
    };
    return handler;
}

}  // namespace

// The handlers capture the store by reference, so none of them may be called after that store is
// destroyed.
void RegisterPlayerTableHandlers(DataManager& store) {
    store.SetCostHandler(ItemCategory::Currency, CurrencyHandler(store));
    store.SetCostHandler(ItemCategory::Hero, CopiesHandler<HeroData>(store));
    store.SetCostHandler(ItemCategory::Spirit, CopiesHandler<SpiritData>(store));
    store.SetCostHandler(ItemCategory::Artifact, ArtifactHandler(store));
}
