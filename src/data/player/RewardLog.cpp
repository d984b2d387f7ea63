// Reward merging and crediting with its analytics record.
#include "data/player/RewardLog.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/PlayerData.h"
#include "data/player/SpiritData.h"
#include "data/tables/Item.h"

namespace {

// The function-local static is created on first use and shared by SetRandomBoxCounter and Held.
// Until a counter is set it is empty, and Held then reports 0 boxes.
std::function<int()>& BoxCounter() {
    static std::function<int()> counter;
    return counter;
}

// Entries of these two categories stay separate in the merged list, even when they are identical.
bool Mergeable(ItemCategory category) {
    return category != ItemCategory::AdsFree && category != ItemCategory::SeasonPass;
}

bool SameKind(const CostItem::Data& a, const CostItem::Data& b) {
    return a.category == b.category && a.itemType == b.itemType && a.typeId == b.typeId;
}

ItemType CurrencyType(DataManager& store, const CostItem::Data& item) {
    // An item type given directly wins. The Item table is asked through typeId only when the type
    // is None, and None remains when no row is found.
    if (item.itemType != ItemType::None)
        return item.itemType;
    const Item* items = store.GetChart<Item>();
    const ItemInfo* row = items != nullptr ? items->Get(item.typeId) : nullptr;
    return row != nullptr ? row->item_type : ItemType::None;
}

// The amount held of the item's kind, for the four kinds the record follows; none for the others.
std::optional<int> Held(DataManager& store, const CostItem::Data& item) {
    switch (item.category) {
        case ItemCategory::Currency: {
            const ItemType type = CurrencyType(store, item);
            // Experience is kept in PlayerData, so it is read there before CoinData is asked for
            // the other currencies.
            if (type == ItemType::EXP) {
                auto* player = store.GetTable<PlayerData>();
                return player != nullptr ? player->exp : 0;
            }
            auto* coins = store.GetTable<CoinData>();
            return coins != nullptr ? coins->GetValue(type) : 0;
        }
        case ItemCategory::Hero: {
            auto* heroes = store.GetTable<HeroData>();
            return heroes != nullptr ? heroes->GetCount(item.typeId) : 0;
        }
        case ItemCategory::Spirit: {
            auto* spirits = store.GetTable<SpiritData>();
            return spirits != nullptr ? spirits->GetCount(item.typeId) : 0;
        }
        case ItemCategory::Randombox:
            return BoxCounter() ? BoxCounter()() : 0;
        default:
            // No value differs from 0: an untracked kind is left out of the before and after
            // texts, while a tracked kind with nothing held is written as "0".
            return std::nullopt;
    }
}

}  // namespace

namespace ExtensionMethods {

// Merged entries keep the order of first appearance: currency 10, hero 1 and the same currency 5
// become currency 15 and hero 1. The input list is not changed.
std::vector<CostItem::Data> Summary(const std::vector<CostItem::Data>& list) {
    std::vector<CostItem::Data> merged;
    for (const auto& item : list) {
        bool found = false;
        if (Mergeable(item.category)) {
            for (auto& kept : merged) {
                if (SameKind(kept, item)) {
                    kept.amount += item.amount;
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            // Just these four fields are carried over; anything else in the record keeps its
            // default.
            CostItem::Data fresh;
            fresh.category = item.category;
            fresh.itemType = item.itemType;
            fresh.typeId = item.typeId;
            fresh.amount = item.amount;
            merged.push_back(fresh);
        }
    }
    return merged;
}

// Removes repeated entries from a comma-separated text and keeps the first of each: "Gold,
// Gem,Gold" becomes "Gold, Gem". Whitespace is dropped everywhere, inside entries too, so spacing
// does not hide a repeat.
std::string Summary(const std::string& text) {
    std::string compact;
    for (char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c)))
            compact += c;
    }
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t comma = compact.find(',', start);
        std::string part =
            compact.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(std::move(part));
        // The last entry has no comma after it, so the loop ends after storing that entry, not
        // before.
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    std::string joined;
    for (const auto& part : parts)
        joined = AddParam(joined, part);
    return joined;
}

std::string AddParam(const std::string& text, const std::string& value) {
    // An empty text takes no separator: adding "5" and then "7" gives "5" and then "5, 7".
    return text.empty() ? value : text + ", " + value;
}

RewardLog ToRewardLog(const std::vector<CostItem::Data>& reward, bool noChargeRandombox) {
    RewardLog log;
    DataManager* store = DataManager::Current();
    // Without a store nothing is credited, and the returned record is empty.
    if (store == nullptr)
        return log;
    // All amounts are read before the first credit and again after the last one. With 100 held and
    // two entries of that kind, 10 and 5, both credited in full, before reads "100, 100" and after
    // reads "115, 115".
    for (const auto& item : reward) {
        if (auto held = Held(*store, item))
            log.before = AddParam(log.before, std::to_string(*held));
        log.types = AddParam(log.types, item.GetLog());
        log.amount = AddParam(log.amount, std::to_string(item.amount));
    }
    for (const auto& item : reward) {
        // A box skipped here is still named in types and amount; with the flag set, handing it out
        // is left to the caller.
        if (item.category == ItemCategory::Randombox && noChargeRandombox)
            continue;
        store->ChargeCost(item, true);
    }
    for (const auto& item : reward) {
        if (auto held = Held(*store, item))
            log.after = AddParam(log.after, std::to_string(*held));
    }
    return log;
}

void SetRandomBoxCounter(std::function<int()> counter) {
    // The new counter replaces the previous one and is called later from Held, so whatever it
    // captures must live until it is replaced. An empty function brings back the count of 0.
    BoxCounter() = std::move(counter);
}

}  // namespace ExtensionMethods
