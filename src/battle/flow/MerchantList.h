// The merchant's slots: one slot record per offered item (its goods, its silver price or a free video,
// and its sold-out mark), the list that shows them and its row view with the purchase and video buttons.
#pragma once

#include <memory>

#include "core/CustomList.h"
#include "core/ListItem.h"
#include "data/player/CostItem.h"
#include "engine/Object.h"

class BattleItem;
class ButtonUtil;

// One merchant slot.
struct MerchantListData {
    int idx = 0;  // slot number 1 to 3
    int id = 0;   // the row's item_id
    CostItem::Data reward;
    int price = 0;  // silver; 0 means free for a rewarded video
    bool isSoldOut = false;
    // The world-tree discount is in the price: a slot shown again never takes it twice.
    bool isTreeDiscounted = false;

    // A video slot (no silver price).
    bool IsVideo() const { return price <= 0; }
    // Takes the world-tree discount of that percent into a silver price, once per slot.
    void ApplyTreeDiscount(float percent);
    // price - floor(percent x price x 0.01), never below 0.
    static int Discounted(int price, float percent);
};

class MerchantList : public CustomList<MerchantListData> {
public:
    using Data = MerchantListData;
    static constexpr const char* kItemTemplate = "Prefabs/List/MerchantListItem";
};

class MerchantListItem : public ListItem<MerchantListData> {
public:
    engine::ObjectRef<BattleItem> reward;
    engine::ObjectRef<ButtonUtil> purchaseButton;
    engine::ObjectRef<engine::GameObject> adButton;
    engine::ObjectRef<engine::GameObject> soldOutObj;

    // Shows the slot: sold out, a video slot, or its price (the world-tree discount taken once), the
    // purchase button enabled while the battle's silver covers it.
    void SetData(Record record) override;
    // Pays the price in battle silver and gives the goods; too little silver does nothing.
    void ClickPurchase();
    // A rewarded video ("Merchant"); its success gives the goods.
    void ClickAd();

    // Registers the row template.
    static void RegisterTemplate();

private:
    // The goods of a slot bought or watched: paid out, marked sold out.
    static void Take(MerchantListData& slot);
};
