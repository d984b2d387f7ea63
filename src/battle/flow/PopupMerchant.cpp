// The merchant between rounds.
#include "battle/flow/PopupMerchant.h"

#include "base/Rand.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopupLayout.h"
#include "battle/flow/OfferDraw.h"
#include "battle/flow/UIManager.h"
#include "core/ButtonUtil.h"
#include "core/CostItemView.h"
#include "core/TextManager.h"
#include "core/UiBuild.h"
#include "data/DataManager.h"
#include "data/tables/Merchant.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"

namespace {

// Sells a few items of a tier between rounds, for silver or, in one slot, possibly for a video.
// SetTier either rolls new slots or takes back the stock kept in the battle; both ways end in
// ReturnMinimize, which redraws the list. With the refresh button shown, popup and battle share
// the same slot records, so the stock outlives a reopening. Without it, each call rolls afresh and
// the battle's stock is left alone.
constexpr engine::Vector2 kPanelSize{960.0f, 1000.0f};
constexpr const char* kDescHint = "Merchant/Desc";

BattleManager* Battle() {
    return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr;
}

// Gives 0 without loaded data: no slot then matches the video slot number, and a refresh costs
// nothing.
float Const(const char* key) {
    DataManager* store = DataManager::Current();
    return store ? store->GetConstValue(key) : 0.0f;
}

}  // namespace

// Draws up to rewardCount different rows of the tier and prices each one; a tier with fewer rows
// gives fewer slots.
std::vector<MerchantListData> PopupMerchant::RollSlots(int tier) {
    const auto rows = OfferDraw::Draw(OfferDraw::Candidates<Merchant>([tier](const MerchantInfo& row) {
                                          return row.merchant_tier == tier;
                                      }),
                                      rewardCount);
    const int videoSlot = static_cast<int>(Const("merchant_da_slot_num"));
    const float videoRate = Const("merchant_slot3_ad_rate");
    const BattleManager* battle = Battle();
    // Stays 0 without a battle or a spirit, which leaves the table prices as they are.
    const float spiritDiscount =
        battle && battle->HasSpirit() ? battle->SpiritBuffTotal(BuffType::Merchant_Cost_DEC) : 0.0f;
    std::vector<MerchantListData> drawn;
    for (const MerchantInfo* row : rows) {
        MerchantListData slot;
        // Slots count from 1, as the configured video slot number does: with that number at 3, the
        // third drawn row alone is rolled against videoRate.
        slot.idx = static_cast<int>(drawn.size()) + 1;
        slot.id = row->item_id;
        slot.reward = CostItem::Data(*row);
        if (slot.idx == videoSlot && ExtensionMethods::IsSuccess(videoRate)) {
            slot.price = 0;
        } else {
            // The spirit's discount applies to silver prices only; a slot that won the video roll
            // keeps its price of 0.
            slot.price = row->cost_silver_count;
            if (spiritDiscount > 0)
                slot.price = MerchantListData::Discounted(slot.price, spiritDiscount);
        }
        drawn.push_back(slot);
    }
    return drawn;
}

int PopupMerchant::RefreshCost() {
    return static_cast<int>(Const("merchant_reset_silver"));
}

void PopupMerchant::SetTier(int tier, bool refreshShown, bool init) {
    engine::Log::Info("Merchant.SetTier : {} | {} | {}", tier, refreshShown, init);
    currentTier = tier;
    // Must be set before any Refresh below, which reads it to decide whether the new slots go into
    // the battle's stock.
    showRefresh = refreshShown;
    if (engine::GameObject* refresh = refreshButtonObj.get())
        refresh->SetActive(showRefresh);
    if (ButtonUtil* refresh = refreshCostItem.get())
        refresh->SetCost(CostItem::Data(ItemType::Silver, RefreshCost()));
    if (engine::Text* desc = descText.get())
        desc->SetText(TextManager::Get(kDescHint));
    // Without the refresh button the offer is a single roll: the stock is neither read nor
    // overwritten.
    if (!showRefresh) {
        Refresh();
        return;
    }
    BattleManager* battle = Battle();
    // A first showing, a missing battle or an empty stock calls for new slots, and the UI manager
    // is told that the merchant has been shown.
    if (init || !battle || battle->merchantStock.empty()) {
        Refresh();
        if (UIManager::HasInstance())
            UIManager::Instance()->MerchantShowComplete();
        return;
    }
    // Copies the pointers, not the records, so what changes in a slot here is also seen in the
    // battle's stock.
    slots = battle->merchantStock;
    ReturnMinimize();
}

// Replaces all slots with a new roll for currentTier. It takes no payment itself; ClickRefresh
// pays before calling it.
void PopupMerchant::Refresh() {
    slots.clear();
    for (MerchantListData& slot : RollSlots(currentTier))
        slots.push_back(std::make_shared<MerchantListData>(std::move(slot)));
    if (BattleManager* battle = Battle(); battle && showRefresh)
        battle->merchantStock = slots;
    ReturnMinimize();
}

// Redraws the list from slots and then passes -1 as the focus, which is no position in the list,
// so no slot is singled out after a redraw.
void PopupMerchant::ReturnMinimize() {
    MerchantList* list = merchantList.get();
    if (!list)
        return;
    list->UpdateList(slots);
    list->Focus(-1);
}

// The roll happens only if the battle accepts the payment; with too little silver the slots stay
// as they are.
void PopupMerchant::ClickRefresh() {
    BattleManager* battle = Battle();
    if (battle && battle->UseCoin(RefreshCost()))
        Refresh();
}

// Leaves the hiding to the UI manager, which gets the popup together with the bonus type it stands
// for.
void PopupMerchant::Minimize() {
    if (UIManager::HasInstance())
        UIManager::Instance()->MinimizePopup(this, RoundBonusType::Merchant);
}

void PopupMerchant::Open() {
    BattleOfferPopup::Open();
    if (CostItemView* balance = costItem.get())
        balance->Set(ItemType::Silver);
}

// An empty record leaves the last text standing; SetTier puts the general hint back.
void PopupMerchant::ShowDesc(const MerchantList::Record& slot) {
    if (engine::Text* desc = descText.get(); desc && slot)
        desc->SetText(slot->reward.GetDesc());
}

void PopupMerchant::RegisterTemplate() {
    // Registered first, since the list built below refers to the item template by name.
    MerchantListItem::RegisterTemplate();
    BattlePopupLayout::Register<PopupMerchant>(
        kPanelSize, "Merchant/Title", [](PopupMerchant* popup, engine::GameObject* panel) {
            // The battle's silver, live.
            engine::GameObject* balance = ui_build::Box("Silver", panel, {-340.0f, 350.0f}, {220.0f, 60.0f});
            auto* balanceView = balance->AddComponent<CostItemView>();
            balanceView->currencyScale = 0.5f;
            balanceView->iconImage =
                ui_build::Box("Icon", balance, {-70.0f, 0.0f}, {50.0f, 50.0f})->AddComponent<engine::Image>();
            balanceView->priceText =
                BattlePopupLayout::Text("Amount", balance, {30.0f, 0.0f}, {140.0f, 60.0f}, 36);
            popup->costItem = balanceView;
            auto* list = BattlePopupLayout::ListGrid<MerchantList>("MerchantList", panel, {0.0f, 90.0f},
                                                                   {900.0f, 440.0f}, {280.0f, 420.0f},
                                                                   rewardCount, MerchantList::kItemTemplate);
            // Picking a slot reaches ShowDesc through this event, which swaps the hint for the
            // item's description.
            list->SetEvent([popup](const MerchantList::Record& slot) { popup->ShowDesc(slot); });
            popup->merchantList = list;
            popup->descText = BattlePopupLayout::Text("Desc", panel, {0.0f, -195.0f}, {860.0f, 110.0f}, 32,
                                                      {0.85f, 0.87f, 0.95f, 1.0f});
            engine::GameObject* refresh = ui_build::Box("Refresh", panel, {0.0f, -320.0f}, {420.0f, 100.0f});
            auto* refreshButton = BattlePopupLayout::PriceButton(
                "RefreshButton", refresh, {0.0f, 0.0f}, {420.0f, 100.0f}, "Merchant/Refresh",
                BattlePopupLayout::kNeutral, [popup] { popup->ClickRefresh(); });
            // Two references for one control: the box is what SetTier shows or hides, the button
            // inside it carries the price.
            popup->refreshButtonObj = refresh;
            popup->refreshCostItem = refreshButton;
            BattlePopupLayout::Button("MinimizeButton", panel, {-200.0f, -430.0f}, {340.0f, 90.0f},
                                      "Battle/Popup/Minimize", BattlePopupLayout::kMuted,
                                      [popup] { popup->Minimize(); });
            BattlePopupLayout::Button("CloseButton", panel, {200.0f, -430.0f}, {340.0f, 90.0f},
                                      "Battle/Popup/Close", BattlePopupLayout::kMuted,
                                      [popup] { popup->Close(); });
        });
}
