// A sub-category group of the shop page.
#include "lobby/ShopGroupListItem.h"

#include <algorithm>

#include "base/EnumNames.h"
#include "base/ExtensionMethods.h"
#include "base/Util.h"
#include "base/Yielders.h"
#include "core/ADManager.h"
#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/player/PlayerClock.h"
#include "lobby/MainManager.h"
#include "lobby/MainPageShop.h"
#include "popups/PopupProbability.h"

namespace {

// Lays out one shop sub-category: its list, title, height, renewal countdown and, for the daily
// category, the button that rerolls the goods. SetData decides everything shown, with RenewSeconds
// giving the time left and RefreshOfferOf choosing between a video and an item as the price of a
// reroll. The click handlers rely on the enabled state SetData left on the buttons. Both ways of
// paying end in Rerolled, which changes the shop data first and then refreshes the shop page.
int ConstOf(const char* key) {
    DataManager* store = DataManager::Current();
    return store ? static_cast<int>(store->GetConstValue(key)) : 0;
}

// The price is read from the constants on each call, so the button's label and the later payment
// use the same source.
CostItem::Data RefreshItemCost() {
    return CostItem::Data(ConstOf("shop_daily_reset_item_id"), ConstOf("shop_daily_reset_item_count"));
}

void Show(const engine::ObjectRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.get())
        live->SetActive(shown);
}

}  // namespace

// The first adLimit rerolls are offered for a video and the rest for the item. With an ad limit of
// 1 and an item limit of 5, a count of 0 offers the video, 1 to 4 offer the item, and 5 shows the
// video button again, but disabled. The text is built from the rerolls left and the limit, so a
// count of 2 passes 3 and 5.
ShopGroupListItem::RefreshOffer ShopGroupListItem::RefreshOfferOf(int refreshCount, int adLimit,
                                                                  int itemLimit) {
    RefreshOffer offer;
    offer.text = ExtensionMethods::ToProgressText(itemLimit - refreshCount, itemLimit);
    offer.video = refreshCount < adLimit || refreshCount >= itemLimit;
    offer.enabled = refreshCount < itemLimit;
    return offer;
}

// Daily groups count to the next midnight of the given time: at 22:00 that is 7200 seconds.
// Sub-categories without a renewal return 0, which SetData takes as a sign to hide the timer.
int ShopGroupListItem::RenewSeconds(ShopSubCategory subCategory, const engine::DateTime& now) {
    const engine::DateTime midnight = now.Date().AddDays(1.0);
    if (subCategory == ShopSubCategory::Daily || subCategory == ShopSubCategory::AccountDaily)
        return static_cast<int>((midnight - now).TotalSeconds());
    if (subCategory == ShopSubCategory::Weekly) {
        // Days to the next Monday: Monday itself counts a whole week.
        const int weekday = static_cast<int>(now.DayOfWeek());  // Sunday 0 .. Saturday 6
        // Sunday gives 8 % 7 = 1, Saturday gives 2, and Monday gives 0, which the next line turns
        // into 7.
        const int days = (8 - weekday) % 7;
        const engine::DateTime monday = now.Date().AddDays(days == 0 ? 7.0 : static_cast<double>(days));
        return static_cast<int>((monday - now).TotalSeconds());
    }
    return 0;
}

void ShopGroupListItem::StopCountdown() {
    if (countdown_)
        StopRoutine(countdown_);
    countdown_ = {};
}

void ShopGroupListItem::OnDisable() {
    StopCountdown();
}

void ShopGroupListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    if (!data)
        return;
    const ShopGroupListData& group = *data;
    const SubCategoryInfo* chosen = nullptr;
    // The loop does not stop at a match, so the last of several entries for one sub-category wins.
    for (const SubCategoryInfo& info : subCategoryInfos) {
        if (info.subCategory == group.subCategory)
            chosen = &info;
    }
    // A sub-category without its own entry takes the first one.
    if (!chosen && !subCategoryInfos.empty())
        chosen = &subCategoryInfos.front();
    // Entries are compared by address, so exactly the chosen entry's list stays on, even if
    // another entry has the same sub-category.
    for (const SubCategoryInfo& info : subCategoryInfos) {
        if (ShopList* list = info.shopList.get())
            list->gameObject()->SetActive(&info == chosen);
    }
    if (engine::LayoutElement* element = layout.get()) {
        // Rounds up to whole lines: 7 goods in 3 columns give (7 + 2) / 3 = 3, and an empty group
        // gives 0, leaving just the title's height. The max keeps a column count of zero from
        // dividing by zero.
        const int lines = (static_cast<int>(group.datas.size()) + columns - 1) / std::max(columns, 1);
        element->SetPreferredHeight(titleHeight + lineHeight * static_cast<float>(lines));
    }
    if (chosen) {
        if (ShopList* list = chosen->shopList.get())
            list->UpdateList(group.datas);
        if (engine::Image* frame = titleFrameImage.get())
            frame->SetColor(chosen->frameColor);
    }
    const std::string title = TextManager::Get("Shop/SubCategory/" + EnumNames::ToString(group.subCategory));
    if (engine::Text* text = titleText1.get())
        text->SetText(title);
    if (engine::Text* text = titleText2.get())
        text->SetText(title);
    // The previous group's routine must end before a new one starts, or both would write to the
    // same time text.
    StopCountdown();
    const int seconds = RenewSeconds(group.subCategory, PlayerClock::Now());
    Show(timeObj, seconds > 0);
    if (seconds > 0 && gameObject()->activeInHierarchy())
        countdown_ = StartRoutine(Countdown(seconds));
    // The reroll controls depend on the category, whereas the timer above depends on the
    // sub-category.
    const bool daily = group.category == ShopCategory::Daily;
    Show(refreshObj, daily);
    ButtonUtil* item = refreshButton.get();
    ButtonUtil* video = refreshButtonAd.get();
    if (!daily) {
        if (item)
            item->gameObject()->SetActive(false);
        if (video)
            video->gameObject()->SetActive(false);
    } else {
        DataManager* store = DataManager::Current();
        const ShopData* shop = store ? store->GetTable<ShopData>() : nullptr;
        const RefreshOffer offer =
            RefreshOfferOf(shop ? shop->dailyRefreshCount : 0, ConstOf("shop_daily_reset_ad_limit"),
                           ConstOf("shop_daily_reset_item_limit"));
        if (engine::Text* text = refreshText.get())
            text->SetText(offer.text);
        if (video) {
            video->gameObject()->SetActive(offer.video);
            video->SetCost(CostItem::Data(ItemCategory::Ads, 0, 0));
            // The video button is also what remains visible once the rerolls are used up, and here
            // it is disabled.
            if (offer.enabled)
                video->Enable();
            else
                video->Disable();
        }
        if (item) {
            // Exactly one of the two buttons is visible in a daily group.
            item->gameObject()->SetActive(!offer.video);
            const CostItem::Data cost = RefreshItemCost();
            item->SetCost(cost);
            // The item button is enabled only while the player can pay, and without a data store
            // it stays disabled.
            if (store && store->HasCost(cost))
                item->Enable();
            else
                item->Disable();
        }
    }
    Show(randomboxRateIcon, group.subCategory == ShopSubCategory::RandomBox);
}

// The seconds are counted down locally from the value SetData worked out; the clock is not read
// again.
engine::Routine ShopGroupListItem::Countdown(int seconds) {
    while (seconds > 0) {
        if (engine::Text* text = timeText.get())
            text->SetText(Util::GetTimeDaySecString(seconds));
        co_await Yielders::Get1Sec();
        --seconds;
    }
    countdown_ = {};
}

void ShopGroupListItem::Rerolled() {
    DataManager* store = DataManager::Current();
    if (ShopData* shop = store ? store->GetTable<ShopData>() : nullptr)
        shop->RefreshDailyShop(false);
    if (MainManager::HasInstance())
        MainManager::Instance()->Refresh<MainPageShop>();
}

void ShopGroupListItem::ClickRefresh() {
    ButtonUtil* item = refreshButton.get();
    // The enabled flag carries SetData's affordability check over to the tap.
    if (!item || !item->enable())
        return;
    DataManager* store = DataManager::Current();
    // The reroll happens only if the payment succeeds, since the balance may have changed after
    // the button was drawn.
    if (store && store->UseCost(RefreshItemCost()))
        Rerolled();
}

void ShopGroupListItem::ClickRefreshAd() {
    ButtonUtil* video = refreshButtonAd.get();
    if (!video || !video->enable())
        return;
    ADManager* ads = ADManager::Instance();
    if (!ads)
        return;
    // The callback captures nothing, so it does not need this item to exist when the video ends.
    // Any result other than SUCCESS leaves the shop as it was.
    ads->ShowRewardVideo("ShopRefresh", [](ADManager::Result result) {
        if (result == ADManager::Result::SUCCESS)
            Rerolled();
    });
}

void ShopGroupListItem::ClickRandomboxRate() {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->Open<PopupProbability>();
}
