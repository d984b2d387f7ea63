// A recommended package.
#include "lobby/MainRecommendShopListItem.h"

#include <algorithm>

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "data/DataManager.h"
#include "data/tables/Hero.h"
#include "popups/PopupShopBank.h"
#include "popups/PopupShopPass.h"
#include "popups/PopupUnlockPackage.h"

// Draws one package and, on a tap, opens the popup that sells it. A hero package takes its picture
// and name from the hero's row, while other packages use the resource and name in their own row.
// ClickItem leaves the choice of popup to OfferOf, which depends on nothing but the row passed in.
void MainRecommendShopListItem::SetData(Record record) {
    ListItem::SetData(std::move(record));
    if (!data)
        return;
    if (data->category_sub == ShopSubCategory::Hero) {
        DataManager* store = DataManager::Current();
        const Hero* heroes = store ? store->GetChart<Hero>() : nullptr;
        // The empty check must come before front(), and only the first product id decides which
        // hero is shown.
        const HeroInfo* hero =
            heroes && !data->product_ids.empty() ? heroes->Get(data->product_ids.front()) : nullptr;
        // No such hero: the view stays as it was.
        if (!hero)
            return;
        if (engine::Image* image = icon.get())
            image->SetSprite("Graphic/Hero/Head/" + hero->res_name);
        if (engine::Text* name = nameText.get())
            name->SetText(TextManager::Get(hero->hero_name));
        return;
    }
    if (engine::Image* image = icon.get()) {
        image->SetSprite("Graphic/Shop/" + data->recommend_res);
        // Package pictures take their sprite's own size; the hero branch returns earlier and keeps
        // the size the image already has.
        image->SetNativeSize();
    }
    if (engine::Text* name = nameText.get())
        name->SetText(TextManager::Get(data->product_name));
}

// A Series row counts as a gold bank as soon as one of its rewards is gold, so gold mixed with
// gems still gives GoldBank. Without gold, even with no rewards, it is a GemBank. Sub-categories
// other than Series and Pass fall to UnlockPackage.
MainRecommendShopListItem::Offer MainRecommendShopListItem::OfferOf(const ShopInfo& row) {
    if (row.category_sub == ShopSubCategory::Series) {
        const auto rewards = row.GetRewardDatas();
        const bool gold = std::any_of(rewards.begin(), rewards.end(),
                                      [](const CostItem::Data& r) { return r.itemType == ItemType::Gold; });
        return gold ? Offer::GoldBank : Offer::GemBank;
    }
    return row.category_sub == ShopSubCategory::Pass ? Offer::ShopPass : Offer::UnlockPackage;
}

void MainRecommendShopListItem::ClickItem() {
    ListItem::ClickItem();
    if (!data || !PopupManager::HasInstance())
        return;
    PopupManager* popups = PopupManager::Instance();
    // The row is copied so that the popup callback below holds its own value and does not depend
    // on this item keeping the same record.
    const ShopInfo row = *data;
    switch (OfferOf(row)) {
        case Offer::GemBank:
        case Offer::GoldBank: {
            // Both banks share one popup and differ only in the tab: 1 for gold, 0 for gems.
            const int tab = OfferOf(row) == Offer::GoldBank ? 1 : 0;
            popups->Open<PopupShopBank>([tab](PopupShopBank* popup) {
                if (popup)
                    popup->GoTab(tab);
            });
            break;
        }
        case Offer::ShopPass:
            popups->Open<PopupShopPass>();
            break;
        case Offer::UnlockPackage:
            popups->Open<PopupUnlockPackage>([row](PopupUnlockPackage* popup) {
                if (popup)
                    popup->SetData(row);
            });
            break;
    }
}
