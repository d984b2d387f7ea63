// The unlock conditions by mission type, read from the player tables.
#include "data/player/ClearCondition.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/player/AttendanceData.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/ShopData.h"
#include "data/player/StageData.h"
#include "data/tables/Battle.h"
#include "data/tables/Item.h"
#include "data/tables/Shop.h"

namespace ClearCondition {

namespace {

// Turns a battle id into the battle type, chapter and stage that StageData is asked about. The
// first row with the id decides, and an id with no row counts as not cleared.
bool StageCleared(DataManager& store, int battleId) {
    auto* battles = store.GetChart<Battle>();
    auto* stages = store.GetTable<StageData>();
    if (battles == nullptr || stages == nullptr)
        return false;
    for (const auto& row : battles->rows) {
        if (row.battle_id == battleId)
            return stages->IsClearStage(DungeonType::Stage, row.battle_type, row.chapter, row.stage);
    }
    return false;
}

// Goes from item id to item type to the running spent total in CoinData, not the balance. A type
// with no spent entry is unmet even for a count of 0.
bool GoodsUsed(DataManager& store, int itemId, int count) {
    auto* items = store.GetChart<Item>();
    auto* coins = store.GetTable<CoinData>();
    if (items == nullptr || coins == nullptr)
        return false;
    for (const auto& row : items->rows) {
        if (row.item_id != itemId)
            continue;
        auto used = coins->useCoin.find(row.item_type);
        return used != coins->useCoin.end() && used->second >= count;
    }
    return false;
}

bool ProductTimedOut(DataManager& store, int shopId) {
    auto* shops = store.GetChart<Shop>();
    auto* shop = store.GetTable<ShopData>();
    if (shops == nullptr || shop == nullptr)
        return false;
    for (const auto& row : shops->rows) {
        if (row.shop_id == shopId)
            return shop->GetUnlockLimitTime(row) < 0;
    }
    return false;
}

}  // namespace

// What id and count mean depends on the type, and some cases ignore one of them. The tables are
// fetched inside each case, so a condition depends only on the tables it reads.
bool IsClearMission(DataManager& store, MissionType type, int id, int count) {
    switch (type) {
        case MissionType::Attendance: {
            auto* attendance = store.GetTable<AttendanceData>();
            return attendance != nullptr && attendance->total >= count;
        }
        // Here id is a DungeonType number and count is the stage that must be cleared, with no
        // battle type and chapter 0.
        case MissionType::Dungeon_Clear: {
            auto* stages = store.GetTable<StageData>();
            return stages != nullptr &&
                   stages->IsClearStage(static_cast<DungeonType>(id), BattleType::None, 0, count);
        }
        // The guide to test is passed in count; id is not used.
        case MissionType::Guide_Clear: {
            auto* missions = store.GetTable<MissionData>();
            return missions != nullptr && missions->IsClearGuide(count);
        }
        case MissionType::Stage_Clear:
            return StageCleared(store, id);
        case MissionType::Hero: {
            auto* heroes = store.GetTable<HeroData>();
            // A level above 0 is the test for having the hero, so count plays no part.
            return heroes != nullptr && heroes->GetLevel(id) > 0;
        }
        case MissionType::Purchase: {
            auto* shop = store.GetTable<ShopData>();
            // One purchase of the product is enough, whatever count says.
            return shop != nullptr &&
                   std::find(shop->buyIds.begin(), shop->buyIds.end(), id) != shop->buyIds.end();
        }
        case MissionType::Goods:
            return GoodsUsed(store, id, count);
        case MissionType::Product_TimeOut:
            return ProductTimedOut(store, id);
        // A mission type added to the enum lands here, and so blocks nothing until it gets a case
        // of its own.
        default:
            return true;
    }
}

}  // namespace ClearCondition
