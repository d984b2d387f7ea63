// Mail records: reading the service's mail answers, and the items as rewards.
#include "data/player/MailList.h"

#include <fmt/format.h>

namespace {

using nlohmann::json;

// Leaves out untouched unless the member exists and has exactly the expected JSON type. For a
// number that means an integer: 3 is taken, while 3.5 and "3" are ignored. Because nothing is
// converted across types, a mistyped answer does not throw.
template <typename T>
void Read(const json& object, const char* member, T& out) {
    auto found = object.find(member);
    if (found == object.end())
        return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (found->is_string())
            out = found->get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (found->is_boolean())
            out = found->get<bool>();
    } else {
        if (found->is_number_integer())
            out = found->get<T>();
    }
}

// Gives null instead of throwing for an answer that is not an object or lacks the array. The
// pointer refers into answer, which must outlive its use.
const json* ArrayAt(const json& answer, const char* member) {
    if (!answer.is_object())
        return nullptr;
    auto found = answer.find(member);
    return found != answer.end() && found->is_array() ? &*found : nullptr;
}

// One item per element, in order; an element that is not an object becomes a default item, so the
// count still matches the answer.
std::vector<MailList::ItemData> ItemsOf(const json& list) {
    std::vector<MailList::ItemData> items;
    for (const json& item : list)
        items.push_back(MailList::ItemData::FromJson(item));
    return items;
}

}  // namespace

// ads_free is not printed, so an ads-free item shows all four ids as 0.
std::string MailList::ItemInfo::ToString() const {
    return fmt::format("item_id : {} | hero_id : {} | randombox_id : {} | shop_id : {}", item_id, hero_id,
                       randombox_id, shop_id);
}

// The ids sit one level deeper than the count: {"item": {"hero_id": 12}, "itemCount": 3} gives
// three of hero 12. Without "item" the ids stay 0, but count and chart name are still read.
MailList::ItemData MailList::ItemData::FromJson(const json& json) {
    ItemData data;
    if (!json.is_object())
        return data;
    if (auto info = json.find("item"); info != json.end() && info->is_object()) {
        Read(*info, "item_id", data.item.item_id);
        Read(*info, "hero_id", data.item.hero_id);
        Read(*info, "randombox_id", data.item.randombox_id);
        Read(*info, "shop_id", data.item.shop_id);
        Read(*info, "ads_free", data.item.ads_free);
    }
    Read(json, "itemCount", data.itemCount);
    Read(json, "chartName", data.chartName);
    return data;
}

// Currency with typeId 2 and amount 50 becomes item_id 2 with itemCount 50. The amount is copied
// for every kind, even one that sets no id, so such an item shows a count without saying of what.
MailList::ItemData MailList::Data::ItemOf(const CostItem::Data& reward) {
    ItemData data;
    switch (reward.category) {
        case ItemCategory::Currency:
            data.item.item_id = reward.typeId;
            break;
        case ItemCategory::Hero:
            data.item.hero_id = reward.typeId;
            break;
        case ItemCategory::Randombox:
            data.item.randombox_id = reward.typeId;
            break;
        // Only the flag is carried over; the typeId of an ads-free reward is not kept in the item.
        case ItemCategory::AdsFree:
            data.item.ads_free = true;
            break;
        default:
            break;
    }
    data.itemCount = reward.amount;
    return data;
}

// sentDate deserves care here: IsLocal goes by it, so the items of a service mail are turned into
// rewards only when this member holds text.
MailList::Data MailList::Data::FromJson(const json& json) {
    Data data;
    if (!json.is_object())
        return data;
    Read(json, "content", data.content);
    Read(json, "expirationDate", data.expirationDate);
    Read(json, "reservationDate", data.reservationDate);
    Read(json, "nickname", data.nickname);
    Read(json, "inDate", data.inDate);
    Read(json, "title", data.title);
    Read(json, "author", data.author);
    Read(json, "sentDate", data.sentDate);
    Read(json, "idx", data.idx);
    if (auto items = json.find("items"); items != json.end() && items->is_array())
        data.items = ItemsOf(*items);
    return data;
}

// Builds the full reward list and takes its front, so it follows the same local or service choice
// as GetRewardDatas.
std::optional<CostItem::Data> MailList::Data::GetRewardData() const {
    std::vector<CostItem::Data> rewards = GetRewardDatas();
    if (rewards.empty())
        return std::nullopt;
    return rewards.front();
}

std::vector<CostItem::Data> MailList::Data::GetRewardDatas() const {
    // A local mail must not go through its items, which may have lost the kind of a reward.
    if (IsLocal())
        return localRewards;
    std::vector<CostItem::Data> rewards;
    rewards.reserve(items.size());
    for (const ItemData& item : items)
        rewards.emplace_back(item);
    return rewards;
}

// An entry that is not an object still gives a mail with default fields, so the list is as long as
// "postList".
std::vector<MailList::Data> MailList::PostList(const json& answer) {
    std::vector<Data> list;
    if (const json* posts = ArrayAt(answer, "postList")) {
        for (const json& mail : *posts)
            list.push_back(Data::FromJson(mail));
    }
    return list;
}

// Both claim answers use the member "postItems", here as a flat list and in PostItemsAll as a list
// of lists. The caller has to pick the reader that fits its request: nested lists read here would
// turn into default items.
std::vector<MailList::ItemData> MailList::PostItems(const json& answer) {
    const json* items = ArrayAt(answer, "postItems");
    return items ? ItemsOf(*items) : std::vector<ItemData>{};
}

std::vector<std::vector<MailList::ItemData>> MailList::PostItemsAll(const json& answer) {
    std::vector<std::vector<ItemData>> mails;
    if (const json* all = ArrayAt(answer, "postItems")) {
        for (const json& mail : *all) {
            // Entries that are not lists are dropped and later ones move up, so [[a], 5, [b]]
            // gives two lists.
            if (mail.is_array())
                mails.push_back(ItemsOf(mail));
        }
    }
    return mails;
}
