// The one value of every price, reward, drop, box content and mail attachment: what kind, which one,
// how many. Values built from an `Item` row follow the row rule: category and item type from the row,
// typeId the row's item_id for a Currency row, else its link_chart_id.
#pragma once

#include <string>
#include <vector>

#include "data/player/MailListItem.h"
#include "data/tables/ItemCategory.h"
#include "data/tables/ItemType.h"

struct ItemInfo;
struct ShopPassInfo;
struct SmeltInfo;
struct MerchantInfo;
struct DealInfo;

class CostItem {
public:
    struct Data {
        ItemCategory category = ItemCategory::None;
        ItemType itemType = ItemType::None;  // for currencies and battle items: which balance
        int typeId = 0;                      // Item row id (currencies, battle items) or the id of that kind
        int amount = 0;
        float percent = 0;  // a drop chance shown beside a possible box content
        int duration = 0;
        std::string storeCode;  // the store's product code of a purchase, written by the battle resume file

        Data() = default;
        // The first Item row of that type.
        Data(ItemType type, int count);
        // Currency: the Item row of that item_id (its category wins); any other category as given.
        Data(ItemCategory category, int id, int count);
        // The Item row of that item_id.
        Data(int itemId, int count);
        // From an Item row, amount 0.
        explicit Data(const ItemInfo& row);
        // A pass step's reward (a Currency takes the item type of its Item row).
        explicit Data(const ShopPassInfo& row);
        // A battle offer's goods: an Equip row's equipment, an Item row, or nothing.
        explicit Data(const SmeltInfo& row);
        explicit Data(const MerchantInfo& row);
        explicit Data(const DealInfo& row);
        // A mail item: an item_id's Item row, a hero, a random box or ads-free time, amount itemCount;
        // a shop_id takes the first reward of that Shop row as it stands; none of them: nothing (None).
        explicit Data(const MailList::ItemData& item);

        // "category : Hero | itemType : None | typeId : 12 | amount : 1 | duration : 0" (debug text)
        std::string ToString() const;
        // "Hero_12": the text analytics events carry for a reward or a price.
        std::string GetLog() const;
        // The localised name and description (empty for kinds without one).
        std::string GetName() const;
        std::string GetDesc() const;
        // The icon's resource path ("Graphic/..."); empty when the kind has none.
        std::string GetIconPath(bool isBodyImage) const;

        bool operator==(const Data& other) const = default;

    private:
        void FromItemRow(const ItemInfo& row);
        template <typename Row>
        void FromOffer(const Row& row);
    };
};
