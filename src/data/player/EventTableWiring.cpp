// The wiring of the event and shop tables into the data layer.
#include "data/player/EventTableWiring.h"

#include "data/DataManager.h"
#include "data/player/NewbieData.h"
#include "data/player/RandomBoxData.h"
#include "data/player/RewardLog.h"
#include "data/player/ShopData.h"
#include "engine/Log.h"

void PlayerTableWiring::NewbieUpdateMission(MissionType type, int id, int val) {
    // The table is looked up at each call instead of being kept, so a report that comes while the
    // store has no such table is dropped without a log.
    if (auto* newbie = store_.GetTable<NewbieData>())
        newbie->UpdateMission(type, id, val);
}

void PlayerTableWiring::AddBankGold(int value) {
    if (auto* shop = store_.GetTable<ShopData>())
        shop->AddBankGold(value);
}

void PlayerTableWiring::AddBankGem(int value) {
    if (auto* shop = store_.GetTable<ShopData>())
        shop->AddBankGem(value);
}

void RegisterEventTableHandlers(DataManager& store) {
    CostHandler boxes;
    // The handler keeps a reference to the store, not a copy, so it must not be called once the
    // store is gone. The second argument is ignored: a forced credit and a plain one do the same.
    boxes.charge = [&store](const CostItem::Data& cost, bool) {
        if (auto* slots = store.GetTable<RandomBoxData>()) {
            slots->Charge(cost.typeId, cost.amount);
        } else {
            engine::Log::Error("Randombox {} credited without a RandomBoxData table", cost.typeId);
        }
    };
    store.SetCostHandler(ItemCategory::Randombox, boxes);

    CostHandler adsFree;
    adsFree.charge = [&store](const CostItem::Data& cost, bool) {
        if (auto* shop = store.GetTable<ShopData>()) {
            shop->RewardAdsFree(cost.amount);
        } else {
            engine::Log::Error("AdsFree credited without a ShopData table");
        }
    };
    store.SetCostHandler(ItemCategory::AdsFree, adsFree);
}

void InstallEventTableWiring(DataManager& store, PlayerTableWiring& wiring) {
    RegisterEventTableHandlers(store);
    // Unlike the handlers, this counter captures nothing and asks for the current store each time
    // it runs, so it follows a change of store and answers 0 when there is none.
    ExtensionMethods::SetRandomBoxCounter([] {
        DataManager* current = DataManager::Current();
        auto* slots = current != nullptr ? current->GetTable<RandomBoxData>() : nullptr;
        return slots != nullptr ? slots->Count() : 0;
    });
    PlayerTableFeedback::Set(&wiring);
}
