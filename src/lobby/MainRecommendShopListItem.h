// One recommended package: the hero of a hero package or the package's own picture, and its name; a tap
// opens the popup that offers it.
#pragma once

#include "base/EnumNames.h"
#include "core/ListItem.h"
#include "data/tables/Shop.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MainRecommendShopListItem : public ListItem<ShopInfo> {
public:
    engine::ObjectRef<engine::Image> icon;
    engine::ObjectRef<engine::Text> nameText;

    void SetData(Record record) override;
    void ClickItem() override;
    // Which popup a package opens, and on which tab for the banks.
    KESTRAVA_NESTED_ENUM(Offer, UnlockPackage = 0, ShopPass = 1, GemBank = 2, GoldBank = 3)
    static Offer OfferOf(const ShopInfo& row);
};
