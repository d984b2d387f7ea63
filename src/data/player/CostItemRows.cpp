// CostItem::Data values built from table rows, and the names, descriptions and icons they read there.
#include <algorithm>

#include "base/TextTable.h"
#include "data/DataManager.h"
#include "data/player/CostItem.h"
#include "data/tables/Artifact.h"
#include "data/tables/Deal.h"
#include "data/tables/DescriptionFormat.h"
#include "data/tables/Equip.h"
#include "data/tables/Hero.h"
#include "data/tables/InvariantNumber.h"
#include "data/tables/Item.h"
#include "data/tables/Merchant.h"
#include "data/tables/Randombox.h"
#include "data/tables/Shop.h"
#include "data/tables/ShopPass.h"
#include "data/tables/Smelt.h"
#include "data/tables/Spirit.h"
#include "engine/Log.h"

namespace {

// The first row of the live store's table T for which match holds, or none.
template <typename T, typename Match>
const typename T::RowType* FindRow(Match match) {
    // The current store is asked again at each call, and the result points into the table's own
    // rows, so it holds only as long as those rows stay in place. Null means no store, no table or
    // no match alike; callers can't tell these apart.
    DataManager* store = DataManager::Current();
    T* table = store != nullptr ? store->GetChart<T>() : nullptr;
    if (table == nullptr)
        return nullptr;
    auto it = std::find_if(table->rows.begin(), table->rows.end(), match);
    return it != table->rows.end() ? &*it : nullptr;
}

const ItemInfo* ItemById(int itemId) {
    return FindRow<Item>([itemId](const ItemInfo& row) { return row.item_id == itemId; });
}

// Several Item rows may share a type; the first in table order wins.
const ItemInfo* ItemByType(ItemType type) {
    return FindRow<Item>([type](const ItemInfo& row) { return row.item_type == type; });
}

const HeroInfo* HeroById(int id) {
    return FindRow<Hero>([id](const HeroInfo& row) { return row.hero_id == id; });
}

const EquipInfo* EquipById(int id) {
    return FindRow<Equip>([id](const EquipInfo& row) { return row.equip_id == id; });
}

// Currencies and battle items name the row of their balance type, else the row of their id.
const ItemInfo* ShownItem(ItemType type, int itemId) {
    // The type goes first because typeId is an item_id only for a Currency row. A BattleItem row
    // with item_id 40 and link_chart_id 7 gives typeId 7, and ItemById(7) would look for the row
    // whose item_id is 7. The id serves only when no row has the type.
    const ItemInfo* row = ItemByType(type);
    return row != nullptr ? row : ItemById(itemId);
}

bool IsItemKind(ItemCategory category) {
    return category == ItemCategory::Currency || category == ItemCategory::BattleItem;
}

}  // namespace

void CostItem::Data::FromItemRow(const ItemInfo& row) {
    category = row.item_category;
    itemType = row.item_type;
    // Amount, percent, duration and storeCode are not touched, so constructors may set the amount
    // before or after this call.
    typeId = row.item_category == ItemCategory::Currency ? row.item_id : row.link_chart_id;
}

CostItem::Data::Data(const ItemInfo& row) {
    FromItemRow(row);
}

CostItem::Data::Data(ItemType type, int count)
    : category(ItemCategory::Currency), itemType(type), amount(count) {
    // The row's category replaces the Currency set above, so the type of a battle item gives a
    // BattleItem value. Without a row the value stays a Currency of that type with typeId 0, and
    // keeps its count.
    if (const ItemInfo* row = ItemByType(type)) {
        FromItemRow(*row);
    } else {
        engine::Log::Warning("CostItem: no Item row of type {}", EnumNames::ToString(type));
    }
}

CostItem::Data::Data(ItemCategory kind, int id, int count) : category(kind), typeId(id), amount(count) {
    // Other kinds keep the given id without any lookup, so a wrong id goes unnoticed here, and
    // itemType stays None.
    if (kind != ItemCategory::Currency)
        return;
    if (const ItemInfo* row = ItemById(id)) {
        FromItemRow(*row);
    } else {
        engine::Log::Warning("CostItem: no Item row of id {}", id);
    }
}

CostItem::Data::Data(int itemId, int count) : typeId(itemId), amount(count) {
    // The category comes from the row alone. Without a row it stays None, while typeId and amount
    // keep what was passed in.
    if (const ItemInfo* row = ItemById(itemId)) {
        FromItemRow(*row);
    } else {
        engine::Log::Warning("CostItem: no Item row of id {}", itemId);
    }
}

CostItem::Data::Data(const ShopPassInfo& row)
    : category(row.reward_category), typeId(row.reward_id), amount(row.reward_count) {
    if (category != ItemCategory::Currency)
        return;
    // Only the item type is read from the Item row; category and typeId stay those of the pass
    // row, unlike in FromItemRow. Without a row the type stays None and nothing is logged.
    if (const ItemInfo* item = ItemById(row.reward_id))
        itemType = item->item_type;
}

CostItem::Data::Data(const MailList::ItemData& item) {
    const MailList::ItemInfo& info = item.item;
    // The order of these tests decides when a mail item has more than one field set: item, hero,
    // random box, ads-free, then shop. An id counts as set only above 0.
    if (info.item_id > 0) {
        *this = Data(info.item_id, item.itemCount);
    } else if (info.hero_id > 0) {
        *this = Data(ItemCategory::Hero, info.hero_id, item.itemCount);
    } else if (info.randombox_id > 0) {
        *this = Data(ItemCategory::Randombox, info.randombox_id, item.itemCount);
    } else if (info.ads_free) {
        // Ads-free time has no id, so typeId stays 0 and the amount alone carries the value.
        category = ItemCategory::AdsFree;
        amount = item.itemCount;
    } else if (info.shop_id > 0) {
        const int shopId = info.shop_id;
        if (const ShopInfo* row =
                FindRow<Shop>([shopId](const ShopInfo& shop) { return shop.shop_id == shopId; })) {
            // The reward keeps the amount from the Shop row: with itemCount 5 and a first reward
            // of 100, the value has amount 100. Further rewards are not taken, and an empty list
            // leaves the value at None with amount 0.
            const std::vector<Data> rewards = row->GetRewardDatas();
            if (!rewards.empty())
                *this = rewards.front();
        }
    }
}

// Shared by the three offer rows, which need only have item_type, item_id and item_count in
// common. Being a template defined in this source file, it can be used for further row types only
// from here.
template <typename Row>
void CostItem::Data::FromOffer(const Row& row) {
    if (row.item_type == TableType::Equip) {
        category = ItemCategory::BattleEquipment;
        typeId = row.item_id;
    } else if (row.item_type == TableType::Item) {
        if (const ItemInfo* item = ItemById(row.item_id))
            FromItemRow(*item);
    }
    // The count is written whichever branch ran, even when no kind was found, so test the category
    // rather than the amount to see whether an offer holds goods.
    amount = row.item_count;
}

CostItem::Data::Data(const SmeltInfo& row) {
    FromOffer(row);
}
CostItem::Data::Data(const MerchantInfo& row) {
    FromOffer(row);
}
CostItem::Data::Data(const DealInfo& row) {
    FromOffer(row);
}

std::string CostItem::Data::GetName() const {
    if (IsItemKind(category)) {
        const ItemInfo* row = ShownItem(itemType, typeId);
        return row != nullptr ? TextTable::Get(row->item_name) : "";
    }
    if (category == ItemCategory::Hero) {
        const HeroInfo* row = HeroById(typeId);
        return row != nullptr ? TextTable::Get(row->hero_name) : "";
    }
    if (category == ItemCategory::BattleEquipment) {
        const EquipInfo* row = EquipById(typeId);
        return row != nullptr ? TextTable::Get(row->equip_name) : "";
    }
    return "";
}

std::string CostItem::Data::GetDesc() const {
    if (IsItemKind(category)) {
        const ItemInfo* row = ShownItem(itemType, typeId);
        return row != nullptr ? TextTable::Get(row->item_desc) : "";
    }
    // Heroes have a name in GetName but no branch here, so they get an empty description.
    if (category == ItemCategory::BattleEquipment) {
        const EquipInfo* row = EquipById(typeId);
        if (row == nullptr)
            return "";
        // The text is looked up first and its first argument then filled with the row's buff_val,
        // so the number shown follows the table and not the text.
        return DescriptionFormat::FillFirstArgument(TextTable::Get(row->equip_desc),
                                                    InvariantNumber::Format(row->buff_val));
    }
    return "";
}

std::string CostItem::Data::GetIconPath(bool isBodyImage) const {
    // The lambdas below capture this local copy by value; a member such as typeId can't be named
    // in a capture list.
    const int id = typeId;
    switch (category) {
        case ItemCategory::Currency:
        case ItemCategory::BattleItem: {
            const ItemInfo* row = ShownItem(itemType, typeId);
            return row != nullptr ? "Graphic/Currency/" + row->item_icon : "";
        }
        case ItemCategory::Hero: {
            const HeroInfo* row = HeroById(id);
            if (row == nullptr)
                return "";
            // The parentheses matter: without them, + would bind before ?: and the resource name
            // would be added to the Head path alone.
            return (isBodyImage ? "Graphic/Hero/Body/" : "Graphic/Hero/Head/") + row->res_name;
        }
        case ItemCategory::BattleEquipment: {
            // the icon of the equipment item the value makes: its Equip row's
            const EquipInfo* row = EquipById(id);
            return row != nullptr ? "Graphic/Equip/" + row->equip_icon : "";
        }
        case ItemCategory::Randombox: {
            auto* row = FindRow<Randombox>([id](const RandomboxInfo& r) { return r.randombox_id == id; });
            return row != nullptr ? "Graphic/Randombox/" + row->randombox_Icon : "";
        }
        case ItemCategory::Spirit: {
            auto* row = FindRow<Spirit>([id](const SpiritInfo& r) { return r.spirit_id == id; });
            if (row == nullptr)
                return "";
            return (isBodyImage ? "Graphic/Spirit/Body/" : "Graphic/Spirit/Head/") + row->res_name;
        }
        case ItemCategory::Artifact: {
            auto* row = FindRow<Artifact>([id](const ArtifactInfo& r) { return r.artifact_id == id; });
            return row != nullptr ? "Graphic/Artifact/" + row->artifact_icon : "";
        }
        case ItemCategory::Ads:
            return "Graphic/Currency/Icon_Item_Ads";
        case ItemCategory::AdsFree:
            return "Graphic/Currency/Icon_Item_AdsFree";
        case ItemCategory::SeasonPass:
            // For a season pass the amount picks the icon instead of counting: 1 gives the gold
            // one, any other value, 0 included, the dia one.
            return amount == 1 ? "Graphic/Currency/icon_pass_gold" : "Graphic/Currency/Icon_pass_dia";
        case ItemCategory::BoosterSpirit:
            return "Graphic/Currency/Icon_Item_BoosterSpirit";
        case ItemCategory::Artifact_Random:
            return "Graphic/Artifact/Icon_Artifact_Random";
        default:
            // None and the kinds without a case end here, so a new category has no icon until it
            // gets its own case.
            return "";
    }
}
