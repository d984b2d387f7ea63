// The shop's purchases.
#include "popups/ShopPurchase.h"

#include <algorithm>
#include <string>

#include "core/AnalyticsManager.h"
#include "core/CoreLinks.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "data/player/RewardLog.h"
#include "data/player/ShopData.h"
#include "popups/PopupBoxReward.h"
#include "popups/PopupShopBank.h"
#include "popups/PopupShopPass.h"

namespace {

// Carries out shop purchases in two ways that differ in their order. Buy takes the price first and
// stops if that fails, then logs, opens the reward popup and records the row; TakeDirect records
// the row first and credits the contents in the reward popup's close action. A box that opens at
// once is rolled in that close action too, after a Buy. The analytics and popup managers are
// optional, and their steps are skipped or run directly when they are absent.
void Log(const std::string& name, const std::vector<AnalyticsManager::LogParam>& params) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->Log(name, params);
}

void OpenReward(const std::vector<CostItem::Data>& contents, std::function<void()> onClose) {
    // With no popup manager nothing could ever be closed, so the close action runs at once;
    // otherwise the credit of TakeDirect would be lost.
    if (!PopupManager::HasInstance()) {
        if (onClose)
            onClose();
        return;
    }
    // Contents and close action are captured by value, so the callback doesn't lean on the
    // caller's locals.
    PopupManager::Instance()->Open<PopupReward>([contents, onClose](PopupReward* popup) {
        if (popup)
            popup->SetData(contents, onClose, "");
    });
}

// The close action of a row whose box opens at once: one roll, the show, the mission, the credit.
void OpenInstantBox(int boxId) {
    DataManager* store = DataManager::Current();
    if (!store)
        return;
    // Rolled once and kept, so the popup and the log tell of the same rewards. A failed roll
    // leaves before the mission counts or anything is logged.
    const auto rolled = store->RollRandomBox(boxId);
    if (!rolled)
        return;
    const std::vector<CostItem::Data> rewards = *rolled;
    if (PopupManager::HasInstance())
        PopupManager::Instance()->Open<PopupBoxReward>([boxId, rewards](PopupBoxReward* popup) {
            if (popup)
                popup->SetData(boxId, rewards);
        });
    if (MissionData* missions = store->GetTable<MissionData>())
        missions->UpdateMission(MissionType::Box_Open, boxId, 1);
    const RewardLog log = ExtensionMethods::ToRewardLog(rewards, false);
    Log("log_reward_box", {{"idx", std::to_string(boxId)},
                           {"reward_type", log.types},
                           {"before_quan", log.before},
                           {"reward_quan", log.amount},
                           {"after_quan", log.after}});
}

}  // namespace

// The result points into the given vector, so it is good only while that vector lives and stays
// unchanged. The first match wins, and a second such box is not reported.
const CostItem::Data* ShopPurchase::InstantBox(const std::vector<CostItem::Data>& contents) {
    DataManager* store = DataManager::Current();
    if (!store)
        return nullptr;
    for (const CostItem::Data& content : contents) {
        if (content.category == ItemCategory::Randombox && store->OpensAtOnce(content.typeId))
            return &content;
    }
    return nullptr;
}

bool ShopPurchase::Buy(const ShopInfo& row, const std::function<void()>& recorded) {
    DataManager* store = DataManager::Current();
    ShopData* shop = store ? store->GetTable<ShopData>() : nullptr;
    if (!store || !shop)
        return false;
    const CostItem::Data price = row.GetPurchaseCost();
    const std::string label = price.GetLog();
    // Must be read before UseCost, as the log needs the balance from before the payment. With 500
    // held and a price of 120, the log gets 500, 120 and then 380, if nothing else moves the
    // balance.
    const int before = store->GetCost(price);
    if (!store->UseCost(price))
        return false;
    CoreLinks& links = CoreLinks::Current();
    // Reached only once the price is paid, so a refused purchase doesn't advance the guide.
    if (links.HasGuide() && links.GuideMissionType() == MissionType::Shop_Daily_Use && links.GuideStep() == 2)
        links.GuideNextStep();
    const std::vector<CostItem::Data> contents = row.GetRewardDatas();
    const CostItem::Data* box = InstantBox(contents);
    const RewardLog log = ExtensionMethods::ToRewardLog(contents, box != nullptr);
    const int after = store->GetCost(price);
    Log("log_shop_noniap", {{"used_type", label},
                            {"former_quan", std::to_string(before)},
                            {"used_quan", std::to_string(price.amount)},
                            {"keep_quan", std::to_string(after)},
                            {"reward_type", log.types},
                            {"before_quan", log.before},
                            {"reward_quan", log.amount},
                            {"after_quan", log.after}});
    if (box) {
        // The id is copied out because box points into contents, a local that may be gone when the
        // close action runs.
        const int boxId = box->typeId;
        OpenReward(contents, [boxId] { OpenInstantBox(boxId); });
    } else {
        OpenReward(contents, nullptr);
    }
    // Recording comes before the refresh and the callback, so both can see the new purchase.
    shop->AddItem(row, 1);
    if (PopupManager::HasInstance())
        PopupManager::Instance()->UpdatePopup<PopupShopPass>();
    if (recorded)
        recorded();
    return true;
}

void ShopPurchase::TakeDirect(const ShopInfo& row, const std::function<void()>& recorded) {
    DataManager* store = DataManager::Current();
    ShopData* shop = store ? store->GetTable<ShopData>() : nullptr;
    if (!store || !shop)
        return;
    shop->AddItem(row, 1);
    const std::vector<CostItem::Data> contents = row.GetRewardDatas();
    const bool bank = row.category_sub == ShopSubCategory::Series;
    OpenReward(contents, [contents, bank] {
        // The popup may close much later, so the store is looked up again instead of being
        // captured. If there is none by then, nothing is credited or reset.
        DataManager* live = DataManager::Current();
        if (!live)
            return;
        live->ChargeCost(contents, true);
        ShopData* counters = live->GetTable<ShopData>();
        // For a Series row the first content picks the counter: Gold resets the gold bank, any
        // other type the gem bank.
        if (bank && counters && !contents.empty()) {
            if (contents.front().itemType == ItemType::Gold)
                counters->ResetBankGold();
            else
                counters->ResetBankGem();
            if (PopupManager::HasInstance())
                PopupManager::Instance()->UpdatePopup<PopupShopBank>();
        }
    });
    // This refresh follows the recording. A bank row gets another one in the close action, after
    // its counter is reset.
    if (PopupManager::HasInstance()) {
        PopupManager::Instance()->UpdatePopup<PopupShopPass>();
        PopupManager::Instance()->UpdatePopup<PopupShopBank>();
    }
    if (recorded)
        recorded();
}
