// The feature locks and red dots.
#include "lobby/ContentsLockManager.h"

#include <algorithm>

#include "core/PopupManager.h"
#include "data/DataManager.h"
#include "data/player/AttendanceData.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/player/PassData.h"
#include "data/player/ShopData.h"
#include "data/player/StageData.h"
#include "data/tables/Battle.h"
#include "data/tables/Item.h"
#include "lobby/GuideManager.h"
#include "lobby/LobbyTables.h"
#include "popups/PopupShopBank.h"
#include "popups/PopupUnlockPackage.h"

namespace {

using lobby_tables::Chart;
using lobby_tables::Table;

// Sorts the recommended shop packages into locked and unlocked lists, opens the popup that offers
// one, and switches the season pass's red dot. GetMainShopItems builds the lists on its first call
// and afterwards hands out the stored result; UpdateShopInfos rebuilds them from the shop table
// and the player's shop data. IsUnlock stands apart from the lists: it only tests a mission
// condition against the player's data.
bool HasGold(const ShopInfo& row) {
    const auto rewards = row.GetRewardDatas();
    return std::any_of(rewards.begin(), rewards.end(),
                       [](const CostItem::Data& reward) { return reward.itemType == ItemType::Gold; });
}

}  // namespace

// A step counts only when it is complete and at least one of its three rewards is unclaimed.
// Without pass data the dot is hidden.
void ContentsLockManager::UpdatePassAlert() {
    engine::GameObject* dot = passAlert.get();
    if (!dot)
        return;
    const PassData* pass = Table<PassData>();
    bool waiting = false;
    if (pass) {
        for (const PassListData& step : pass->GetPassDatas())
            waiting =
                waiting || (step.complete && (!step.isReceive1 || !step.isReceive2 || !step.isReceive3));
    }
    dot->SetActive(waiting);
}

// The reference is to the member list itself, so its contents change when UpdateShopInfos runs.
const std::vector<ShopInfo>& ContentsLockManager::GetMainShopItems() {
    InitializeShopItem();
    return unlockShopInfos;
}

void ContentsLockManager::InitializeShopItem() {
    if (isShopInit)
        return;
    // Once this is set, later calls build nothing; a change in unlocks or purchases reaches the
    // lists only through a direct call of UpdateShopInfos.
    isShopInit = true;
    UpdateShopInfos();
}

void ContentsLockManager::UpdateShopInfos() {
    lockShopInfos.clear();
    unlockShopInfos.clear();
    const Shop* shops = Chart<Shop>();
    const ShopData* shop = Table<ShopData>();
    if (!shops || !shop)
        return;
    for (const ShopInfo& row : shops->rows) {
        // A package bought up to its limit is left out of both lists: with a limit of 2, it drops
        // out at a count of 2.
        if (!row.recommend_popup || shop->GetCount(row.shop_id) >= row.purchase_limit_count)
            continue;
        const bool unlocked =
            std::find(shop->unlockIds.begin(), shop->unlockIds.end(), row.shop_id) != shop->unlockIds.end();
        // An unlocked package whose showing time has run out goes into neither list.
        if (!unlocked)
            lockShopInfos.push_back(row);
        else if (shop->GetMainShowRemainTime(row) > 0)
            unlockShopInfos.push_back(row);
    }
}

bool ContentsLockManager::IsUnlock(MissionType type, int id, int value) {
    switch (type) {
        case MissionType::Attendance: {
            const AttendanceData* attendance = Table<AttendanceData>();
            return attendance && attendance->total >= value;
        }
        case MissionType::Stage_Clear: {
            const Battle* battles = Chart<Battle>();
            const BattleInfo* row = nullptr;
            if (battles) {
                auto it = std::find_if(battles->rows.begin(), battles->rows.end(),
                                       [id](const BattleInfo& r) { return r.battle_id == id; });
                row = it == battles->rows.end() ? nullptr : &*it;
            }
            // A battle id that is not in the table counts as unlocked, whereas missing stage data
            // below counts as locked.
            if (!row)
                return true;
            const StageData* stages = Table<StageData>();
            return stages &&
                   stages->IsClearStage(DungeonType::Stage, BattleType::Easy, row->chapter, row->stage);
        }
        case MissionType::Hero: {
            const HeroData* heroes = Table<HeroData>();
            return heroes && heroes->GetCountAccumulate(id) >= value;
        }
        // The id names an item, whose type is the key to the amounts spent. A currency without an
        // entry there fails the test, even for a value of 0.
        case MissionType::Goods: {
            const Item* items = Chart<Item>();
            const ItemInfo* item = items ? items->Get(id) : nullptr;
            const CoinData* coins = Table<CoinData>();
            if (!item || !coins)
                return false;
            auto spent = coins->useCoin.find(item->item_type);
            return spent != coins->useCoin.end() && spent->second >= static_cast<double>(value);
        }
        // Mission types without a test here do not hold a package back.
        default:
            return true;
    }
}

void ContentsLockManager::OpenUnlockPackagePopup(const ShopInfo& info) {
    const MissionData* missions = Table<MissionData>();
    if (GuideManager::HasInstance() && missions && !missions->IsClearGuideAll())
        return;
    if (!PopupManager::HasInstance())
        return;
    PopupManager* popups = PopupManager::Instance();
    if (info.category_sub == ShopSubCategory::Series) {
        // The bank opens on tab 1 for a package with gold among its rewards, otherwise on tab 0.
        const int tab = HasGold(info) ? 1 : 0;
        popups->Open<PopupShopBank>([tab](PopupShopBank* popup) {
            if (popup)
                popup->GoTab(tab);
        });
        return;
    }
    // The package is copied into the callback because the parameter may refer to an entry of the
    // lists, which a rebuild clears.
    popups->Open<PopupUnlockPackage>([info](PopupUnlockPackage* popup) {
        if (popup)
            popup->SetData(info);
    });
}
