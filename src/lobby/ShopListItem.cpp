// A product row of the shop page.
#include "lobby/ShopListItem.h"

#include <algorithm>

#include "base/ExtensionMethods.h"
#include "base/Util.h"
#include "base/Yielders.h"
#include "core/CoreLinks.h"
#include "core/PopupManager.h"
#include "core/PurchaseManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/ShopClub.h"
#include "lobby/GuideManager.h"
#include "lobby/MainManager.h"
#include "lobby/MainPageShop.h"
#include "popups/PopupShopBank.h"
#include "popups/PopupShopPass.h"
#include "popups/ShopPurchase.h"

namespace {

// Fills one shop row from its record and carries a tap on its buy button through to payment.
// SetData stops the old countdown, stores the record, then leaves the row alone without data,
// shows the locked look without a product, or fills the product's widgets and starts a new
// countdown. Purchases go to PurchaseManager for store rows and to ShopPurchase for the others. A
// finished purchase and a countdown that runs out both end in RefreshShopPage, so the row does not
// patch its own count or state.
const engine::Color kGray{0.45f, 0.45f, 0.48f, 1.0f};
const engine::Color kFrame{0.2f, 0.26f, 0.38f, 1.0f};

// Null while no DataManager is current; StartCountdown then hides the timer.
ShopData* ShopTable() {
    DataManager* store = DataManager::Current();
    return store ? store->GetTable<ShopData>() : nullptr;
}

void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.get())
        live->SetActive(shown);
}

void SetText(const engine::ObjectRef<engine::Text>& text, const std::string& value) {
    if (engine::Text* live = text.get())
        live->SetText(value);
}

void Toast(const char* key) {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(TextManager::Get(key));
}

// Looks through the row's rewards, where a single Gold item is enough. SetData picks the gold or
// gem mark with it and ShowPopup the bank tab, so the two agree for a row.
bool HasGold(const ShopInfo& row) {
    const auto contents = row.GetRewardDatas();
    return std::any_of(contents.begin(), contents.end(),
                       [](const CostItem::Data& c) { return c.itemType == ItemType::Gold; });
}

// Needs nothing from a row, so it can serve as a callback that runs after the row which started
// the purchase is gone.
void RefreshShopPage() {
    if (MainManager::HasInstance())
        MainManager::Instance()->Refresh<MainPageShop>();
}

bool IsShopDailyTutorial() {
    return GuideManager::HasInstance() &&
           GuideManager::Instance()->currentMissionType() == MissionType::Shop_Daily_Use;
}

}  // namespace

// Can be called with no routine running: the handle is tested first and emptied after, so a second
// call does nothing.
void ShopListItem::StopCountdown() {
    if (countdown_)
        StopRoutine(countdown_);
    countdown_ = {};
}

// Only SetData leads to a new countdown, so a row that was disabled counts again after its next
// SetData.
void ShopListItem::OnDisable() {
    StopCountdown();
}

// A limit of 0 or less means no limit. With a limit of 3, counts 0 to 2 leave the row open and 3
// or more close it. A row without a product answers false, so callers test for the product
// themselves.
bool ShopListItem::IsLimitReached() const {
    return data && data->info && data->info->purchase_limit_count > 0 &&
           data->count >= data->info->purchase_limit_count;
}

// Only tints the frame and the icon; whether the buy button reacts is set separately in SetData.
void ShopListItem::SetGray(bool gray) {
    if (engine::Image* frame = frameImage.get())
        frame->SetColor(gray ? kGray : kFrame);
    if (engine::Image* icon = iconImage.get())
        icon->SetColor(gray ? kGray : engine::Color::White());
}

// Hides or empties what an earlier product left in these widgets, since the same row can be given
// a locked slot afterwards. SetData turns the unlock text off again once a product arrives.
void ShopListItem::SetLocked(int level) {
    if (engine::Image* icon = iconImage.get())
        icon->gameObject()->SetActive(false);
    SetText(nameText, "");
    SetText(nameText2, "");
    SetText(rewardAmountText, "");
    SetText(limitText, "");
    if (ButtonUtil* button = purchaseButton.get())
        button->gameObject()->SetActive(false);
    if (CostList* rewards = rewardList.get())
        rewards->gameObject()->SetActive(false);
    Show(saleObj, false);
    if (CostItemView* price = purchaseCostItem.get())
        price->gameObject()->SetActive(false);
    Show(iconEffectObj, false);
    Show(timeObj, false);
    if (engine::Text* unlock = unlockText.get()) {
        unlock->gameObject()->SetActive(true);
        unlock->SetText(
            DescriptionFormat::Apply(TextManager::Get("Popup/Notice/Menu/Unlcok/Desc/Account_Level"),
                                     std::vector<float>{static_cast<float>(level)}));
    }
    if (engine::Image* frame = frameImage.get())
        frame->SetColor(kGray);
}

void ShopListItem::SetData(Record record) {
    // Comes before the new record is stored: the old routine would otherwise go on writing the
    // former product's time into timeText and refresh the page at its end.
    StopCountdown();
    ListItem::SetData(std::move(record));
    if (!data)
        return;
    // A record without a product is a locked slot, and its count then holds the account level that
    // opens it, not a number of purchases.
    if (!data->info) {
        SetLocked(data->count);
        return;
    }
    const ShopInfo& row = *data->info;
    if (engine::Text* unlock = unlockText.get())
        unlock->gameObject()->SetActive(false);
    const std::string name = TextManager::Get(row.product_name);
    SetText(nameText, name);
    SetText(nameText2, name);
    if (engine::Image* icon = iconImage.get()) {
        // SetLocked may have left the icon's object switched off.
        icon->gameObject()->SetActive(true);
        // A daily offer has no picture of its own: it shows its content's.
        const auto contents = row.GetRewardDatas();
        icon->SetSprite(row.res_name.empty() && !contents.empty() ? contents.front().GetIconPath(false)
                                                                  : "Graphic/Shop/" + row.res_name);
        icon->SetNativeSize();
        // Undoes the 0.7 scale that the RandomBox branch below gives the icon, in case the row
        // showed such a product before.
        icon->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    SetText(rewardAmountText,
            row.product_counts.empty() ? "" : ExtensionMethods::ToCurrency(row.product_counts.front()));
    // A store row has no game price: its button says that the store sells it.
    const bool store = row.cost_category == ItemCategory::Cash;
    if (CostItemView* price = purchaseCostItem.get()) {
        price->gameObject()->SetActive(!store);
        if (!store)
            price->SetData(std::make_shared<CostItem::Data>(row.GetPurchaseCost()));
    }
    // The label is written for both kinds of row but is visible only for store rows, where the
    // price view is hidden, so the button shows one or the other.
    if (ButtonUtil* button = purchaseButton.get(); button && button->text) {
        button->text->gameObject()->SetActive(store);
        button->SetText(TextManager::Get("Shop/Btn/Store"));
    }
    const std::vector<CostItem::Data> contents = row.GetRewardDatas();
    if (CostList* rewards = rewardList.get()) {
        rewards->gameObject()->SetActive(true);
        rewards->UpdateList(contents);
    }
    const int limit = row.purchase_limit_count;
    const bool reached = IsLimitReached();
    // Without a limit there is nothing to count down: the text is emptied, and the effect and
    // normal colours are restored in case the former product was sold out.
    if (limit <= 0) {
        SetText(limitText, "");
        Show(iconEffectObj, true);
        SetGray(false);
    } else {
        // Shows what is left, not what was bought: a limit of 5 with 2 bought is passed on as 3 of
        // 5.
        SetText(limitText, ExtensionMethods::ToProgressText(limit - data->count, limit));
        SetGray(reached);
        Show(iconEffectObj, !reached);
    }
    if (ButtonUtil* button = purchaseButton.get()) {
        // Both visibility and state are set anew, because SetLocked hides the button and a
        // sold-out product disables it.
        button->gameObject()->SetActive(true);
        if (reached)
            button->Disable();
        else
            button->Enable();
    }
    Show(saleObj, row.product_label_type != ShopLabelType::None);
    switch (row.product_label_type) {
        case ShopLabelType::New:
            SetText(saleText, TextManager::Get("Shop/Label/New"));
            break;
        case ShopLabelType::Value:
            SetText(saleText,
                    DescriptionFormat::Apply(TextManager::Get("Shop/Label/Value"),
                                             std::vector<float>{static_cast<float>(row.product_label_val)}));
            break;
        case ShopLabelType::Recommend:
            SetText(saleText, TextManager::Get("Shop/Label/Recommend"));
            break;
        default:
            break;
    }
    // A Club row's daily rewards come from the first row of the ShopClub chart, not from the
    // product itself. With no chart or an empty one the list is not updated.
    if (row.category_sub == ShopSubCategory::Club) {
        if (CostList* daily = dailyList.get()) {
            DataManager* store = DataManager::Current();
            const ShopClub* clubs = store ? store->GetChart<ShopClub>() : nullptr;
            if (clubs && !clubs->rows.empty())
                daily->UpdateList(clubs->rows.front().GetRewardDatas());
        }
    }
    StartCountdown();
    // A Series row shows one mark or the other: without Gold among its rewards it counts as a gem
    // row.
    if (row.category_sub == ShopSubCategory::Series) {
        Show(goldObj, HasGold(row));
        Show(gemObj, !HasGold(row));
    }
    // Has to follow the general icon and amount steps, because it replaces their results: the
    // first reward's picture at 0.7 scale, and for an amount of 3 the text "x 3".
    if (row.category_sub == ShopSubCategory::RandomBox && !contents.empty()) {
        if (engine::Image* icon = iconImage.get()) {
            icon->SetSprite(contents.front().GetIconPath(false));
            icon->SetNativeSize();
            icon->transform()->SetLocalScale({0.7f, 0.7f, 1.0f});
        }
        SetText(rewardAmountText, "x " + std::to_string(contents.front().amount));
    }
}

// Reads data->info without a test, so it may run only after SetData has ruled out an empty record
// and a locked slot.
void ShopListItem::StartCountdown() {
    const ShopData* shop = ShopTable();
    const ShopInfo& row = *data->info;
    int seconds = 0;
    bool adsFree = false;
    // An AdsFree row with no ads-free time left falls through to the unlock limit like any other
    // product. If neither gives a positive time, seconds stays 0 and the timer is hidden.
    if (shop && row.category_sub == ShopSubCategory::AdsFree && shop->GetAdsFreeRemainTime() > 0) {
        seconds = shop->GetAdsFreeRemainTime();
        adsFree = true;
    } else if (shop && shop->GetUnlockLimitTime(row) > 0) {
        seconds = shop->GetUnlockLimitTime(row);
    }
    Show(timeObj, seconds > 0);
    if (seconds > 0 && gameObject()->activeInHierarchy())
        countdown_ = StartRoutine(Countdown(seconds, adsFree));
}

// Writes the time before it waits, so the first value appears at once: from 3 it shows 3, 2 and 1,
// and refreshes the page after the third wait.
engine::Routine ShopListItem::Countdown(int seconds, bool adsFree) {
    while (seconds > 0) {
        const std::string time = Util::GetTimeDaySecString(seconds);
        SetText(timeText, adsFree ? TextManager::Get("Shop/AdsFree/RemainTime") + "\n" + time : time);
        co_await Yielders::Get1Sec();
        --seconds;
    }
    // Emptied before the refresh: if that sets this row's data again, StopCountdown must not try
    // to stop the routine that is still running here.
    countdown_ = {};
    RefreshShopPage();
}

// The order of the checks matters: a sold-out row ends first, a store row goes to the store before
// the guide's shortcut can reach it, and only the remaining rows ask the player.
void ShopListItem::Purchase() {
    if (!data || !data->info)
        return;
    if (IsLimitReached()) {
        Toast("Common/BuyComplete");
        return;
    }
    // A copy, because the callbacks below run later, when this row may hold another record or no
    // longer exist.
    const ShopInfo row = *data->info;
    // Store rows are never given away: the store decides, and only its receipt credits them.
    if (row.cost_category == ItemCategory::Cash) {
        // An unverified result credits nothing and does not refresh the page.
        PurchaseManager::Purchase(row, [row](bool verified) {
            if (verified)
                ShopPurchase::TakeDirect(row, RefreshShopPage);
        });
        return;
    }
    // While the guide's current mission is the daily shop one, the purchase goes through without
    // the question.
    if (IsShopDailyTutorial()) {
        DoPurchase();
        return;
    }
    // Without a PopupManager the question cannot be asked, so nothing is bought.
    if (!PopupManager::HasInstance())
        return;
    PopupManager::Instance()->Message(
        DescriptionFormat::Compose(TextManager::Get("Shop/Ask/Purchase"),
                                   {TextManager::Get(row.product_name)}),
        true,
        [row](bool isYes) {
            if (isYes)
                ShopPurchase::Buy(row, RefreshShopPage);
        },
        nullptr);
}

// Asks nothing and tests neither the limit nor the kind of price. Purchase has settled both before
// it calls this, and another caller must do the same.
void ShopListItem::DoPurchase() {
    if (!data || !data->info)
        return;
    ShopPurchase::Buy(*data->info, RefreshShopPage);
}

// Only Series and Pass rows have a popup; for other products the call does nothing.
void ShopListItem::ShowPopup() {
    if (!data || !data->info || !PopupManager::HasInstance())
        return;
    const ShopInfo& row = *data->info;
    if (row.category_sub == ShopSubCategory::Series) {
        // Worked out here and captured by value, so the callback does not depend on the row: tab 1
        // with Gold among the rewards, otherwise tab 0.
        const int tab = HasGold(row) ? 1 : 0;
        PopupManager::Instance()->Open<PopupShopBank>([tab](PopupShopBank* popup) {
            if (popup)
                popup->GoTab(tab);
        });
    } else if (row.category_sub == ShopSubCategory::Pass) {
        PopupManager::Instance()->Open<PopupShopPass>();
    }
}
