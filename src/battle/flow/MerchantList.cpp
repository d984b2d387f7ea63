// The merchant's slots and their row view.
#include "battle/flow/MerchantList.h"

#include <algorithm>
#include <cmath>

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopupLayout.h"
#include "battle/flow/PopupMerchant.h"
#include "battle/units/BattleItem.h"
#include "core/ADManager.h"
#include "core/AnalyticsManager.h"
#include "core/ButtonUtil.h"
#include "core/UiBuild.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"

namespace {

// Shows merchant slots and pays out their goods. A row is bound to a shared slot record, and
// SetData picks one of three looks from it: sold out, free video, or priced. Both ways of getting
// the goods, silver and a watched video, end in Take, which changes the record and not the row, so
// a row has to be given its slot again to look sold out. The record can outlive the row's interest
// in it, which matters for the video callback.
constexpr engine::Vector2 kRowSize{280.0f, 420.0f};

BattleManager* Battle() {
    return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
}

void Show(const engine::ObjectRef<engine::GameObject>& part, bool shown) {
    if (engine::GameObject* object = part.get())
        object->SetActive(shown);
}

}  // namespace

int MerchantListData::Discounted(int price, float percent) {
    // The discount is rounded down, in the merchant's favour: 10 percent of 25 is 2.5, so 2 comes
    // off and 23 remains, and 10 percent of 5 takes nothing off. A percent above 100 ends at 0
    // through the max.
    const int off = static_cast<int>(std::floor(percent * static_cast<float>(price) * 0.01f));
    return std::max(0, price - off);
}

void MerchantListData::ApplyTreeDiscount(float percent) {
    if (isTreeDiscounted)
        return;
    // Set even when the percent is 0, so the first showing settles the price and a discount gained
    // later does not change this slot.
    isTreeDiscounted = true;
    if (percent > 0)
        price = Discounted(price, percent);
}

void MerchantListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    // The record was moved into the base call, so from here on the slot is reached through data.
    if (!data)
        return;
    MerchantListData& slot = *data;
    if (BattleItem* view = reward.get())
        view->SetData(slot.reward);
    ButtonUtil* purchase = purchaseButton.get();
    engine::GameObject* purchaseObject = purchase ? purchase->gameObject() : nullptr;
    auto showPurchase = [purchaseObject](bool shown) {
        if (purchaseObject)
            purchaseObject->SetActive(shown);
    };
    // Tested before the video case: a watched video slot still has price 0 and would otherwise
    // offer its video again.
    if (slot.isSoldOut) {
        showPurchase(false);
        Show(adButton, false);
        Show(soldOutObj, true);
        return;
    }
    Show(soldOutObj, false);
    if (slot.IsVideo()) {
        showPurchase(false);
        Show(adButton, true);
        return;
    }
    BattleManager* battle = Battle();
    // Must come before the price is displayed and compared with the silver, since ClickPurchase
    // charges the same slot.price. Without a battle the percent is 0.
    slot.ApplyTreeDiscount(battle ? battle->GetWorldTreeStat(WorldTreeStatusType::Merchant_Cost_DEC) : 0.0f);
    showPurchase(true);
    Show(adButton, false);
    if (!purchase)
        return;
    purchase->SetCost(CostItem::Data(ItemType::Silver, slot.price));
    // The button state is fixed at the moment of showing; ClickPurchase relies on UseCoin for the
    // silver held at the click.
    if (battle && battle->hasSilver.Value() >= slot.price)
        purchase->Enable();
    else
        purchase->Disable();
}

void MerchantListItem::Take(MerchantListData& slot) {
    // Marked before the payout, so anything the payout sets off already finds the slot sold.
    slot.isSoldOut = true;
    if (BattleManager* battle = Battle())
        battle->RewardBattleItem(slot.reward);
}

void MerchantListItem::ClickPurchase() {
    BattleManager* battle = Battle();
    if (!battle || !data || data->isSoldOut || data->IsVideo())
        return;
    // Read before UseCoin takes the price, because the log entry reports the silver held before
    // the purchase.
    const int before = battle->hasSilver.Value();
    if (!battle->UseCoin(data->price))
        return;
    // A reference of its own keeps the slot valid for the log below, even if the payout or the
    // popup rebinds this row.
    const std::shared_ptr<MerchantListData> slot = data;
    Take(*slot);
    if (PopupMerchant* merchant = GetComponentInParent<PopupMerchant>())
        merchant->ReturnMinimize();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->Log("log_market",
                       {{"idx", std::to_string(slot->id)},
                        {"stage", battle->CurrentDungeonStageInfoIdx()},
                        {"used_type", std::to_string(CostItem::Data(ItemType::Silver, 0).typeId)},
                        {"former_quan", std::to_string(before)},
                        {"used_quan", std::to_string(slot->price)},
                        {"keep_quan", std::to_string(battle->hasSilver.Value())}});
}

void MerchantListItem::ClickAd() {
    if (!data || data->isSoldOut || !data->IsVideo())
        return;
    ADManager* ads = ADManager::Instance();
    if (!ads)
        return;
    // The video ends later, when the row may be destroyed or show another slot. The slot is
    // therefore held strongly, so the goods can still be paid, and the row through a reference
    // that is checked on use.
    const std::shared_ptr<MerchantListData> slot = data;
    const engine::ObjectRef<MerchantListItem> row(this);
    ads->ShowRewardVideo("Merchant", [slot, row](ADManager::Result result) {
        // Checked again at the end of the video: two videos started for the same slot pay out
        // once.
        if (result != ADManager::Result::SUCCESS || slot->isSoldOut)
            return;
        Take(*slot);
        // Redraws the row if it still exists and still shows this slot; a row bound to another
        // slot must not be overwritten.
        if (MerchantListItem* view = row.get(); view && view->data == slot)
            view->SetData(slot);
    });
}

void MerchantListItem::RegisterTemplate() {
    engine::Templates::Register(MerchantList::kItemTemplate, [](engine::GameObject* parent) {
        engine::GameObject* root = ui_build::Box("MerchantListItem", parent, {0.0f, 0.0f}, kRowSize);
        root->AddComponent<engine::Image>()->SetColor(BattlePopupLayout::kSlotColor);
        auto* row = root->AddComponent<MerchantListItem>();
        // The listeners hold a plain row pointer, which works because the buttons belong to the
        // row's own object tree.
        root->AddComponent<engine::Button>()->onClick().AddListener([row] { row->ClickItem(); });
        engine::GameObject* focus =
            ui_build::Box("Focus", root, {0.0f, 0.0f}, {kRowSize.x, 8.0f}, {0.5f, 1.0f});
        auto* focusMark = focus->AddComponent<engine::Image>();
        focusMark->SetColor(BattlePopupLayout::kAccent);
        focusMark->SetRaycastTarget(false);
        focus->SetActive(false);
        row->focusObj = focus;
        row->reward = BattlePopupLayout::ItemView("Reward", root, {0.0f, 60.0f}, {240.0f, 260.0f});
        // The purchase and video buttons share one place and size, so SetData must never show
        // both.
        row->purchaseButton =
            BattlePopupLayout::PriceButton("PurchaseButton", root, {0.0f, -150.0f}, {240.0f, 90.0f}, "",
                                           BattlePopupLayout::kPositive, [row] { row->ClickPurchase(); });
        row->adButton = BattlePopupLayout::Button("AdButton", root, {0.0f, -150.0f}, {240.0f, 90.0f},
                                                  "Merchant/FreeVideo", BattlePopupLayout::kNeutral,
                                                  [row] { row->ClickAd(); })
                            ->gameObject();
        engine::GameObject* soldOut = ui_build::Box("SoldOut", root, {0.0f, 0.0f}, kRowSize);
        auto* shade = soldOut->AddComponent<engine::Image>();
        shade->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
        // The shade takes no pointer hits, so it does not block the row's own button beneath it.
        shade->SetRaycastTarget(false);
        BattlePopupLayout::KeyText("Label", soldOut, {0.0f, -150.0f}, {240.0f, 90.0f}, 40, "Merchant/SoldOut",
                                   BattlePopupLayout::kAccent);
        soldOut->SetActive(false);
        row->soldOutObj = soldOut;
        return root;
    });
}
