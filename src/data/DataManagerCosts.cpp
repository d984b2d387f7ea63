// The cost operations of the data store: test, read, spend and credit a CostItem::Data against the
// player tables, each reached through the handler its table registered.
#include <map>

#include "base/TextTable.h"
#include "data/DataManager.h"
#include "engine/Log.h"

namespace {

// The balance a demand is counted against: gems of both kinds are one pool.
struct Balance {
    ItemCategory category;
    ItemType itemType;
    int typeId;
    // Needed for use as a std::map key; it compares category, then itemType, then typeId.
    auto operator<=>(const Balance&) const = default;
};

// Keeps only the field that tells balances apart and fixes the other one: typeId is 0 for a
// currency, itemType is None for the rest. Costs that differ only in the ignored field therefore
// share a key, as 30 Gem and 20 Gem_Cash do.
Balance BalanceOf(const CostItem::Data& cost) {
    if (cost.category == ItemCategory::Currency) {
        ItemType type = cost.itemType == ItemType::Gem_Cash ? ItemType::Gem : cost.itemType;
        return {cost.category, type, 0};
    }
    return {cost.category, ItemType::None, cost.typeId};
}

}  // namespace

void DataManager::SetCostHandler(ItemCategory category, CostHandler handler) {
    costHandlers_[category] = std::move(handler);
}

// The pointer stays valid while other categories register, since std::map does not move its
// elements. Any function inside a handler may still be empty, which is why callers test both.
const CostHandler* DataManager::Handler(ItemCategory category) const {
    auto it = costHandlers_.find(category);
    return it == costHandlers_.end() ? nullptr : &it->second;
}

bool DataManager::HasCost(const CostItem::Data& cost) {
    switch (cost.category) {
        case ItemCategory::Free:
            return true;
        case ItemCategory::Currency:
        case ItemCategory::Hero:
        case ItemCategory::Spirit: {
            const CostHandler* handler = Handler(cost.category);
            return handler != nullptr && handler->has && handler->has(cost);
        }
        // Boxes, artifacts and AdsFree end here: ChargeCost can credit them, but they do not count
        // as held, so UseCost refuses them as a price.
        default:
            return false;
    }
}

bool DataManager::HasCost(const std::vector<CostItem::Data>& costs) {
    // Nothing is summed: two costs of 60 in one currency both pass against a balance of 100. The
    // list form of UseCost does the summing.
    for (const auto& cost : costs) {
        if (!HasCost(cost))
            return false;
    }
    return true;
}

int DataManager::GetCost(const CostItem::Data& cost) {
    switch (cost.category) {
        case ItemCategory::Currency:
        case ItemCategory::Hero:
        case ItemCategory::Spirit: {
            const CostHandler* handler = Handler(cost.category);
            return handler != nullptr && handler->get ? handler->get(cost) : 0;
        }
        // Free reads as 0 here although HasCost accepts it, so affordability has to be asked of
        // HasCost, not worked out from this number.
        default:
            return 0;
    }
}

void DataManager::ShowLack() {
    Feedback().SimpleMessage(TextTable::Get("Common/Notify/Lack/Curreny"));
}

bool DataManager::UseCost(const CostItem::Data& cost) {
    if (!HasCost(cost)) {
        ShowLack();
        return false;
    }
    // Free returns before the handler look-up, as it is accepted without any table behind it.
    if (cost.category == ItemCategory::Free)
        return true;
    const CostHandler* handler = Handler(cost.category);
    // The handler can still refuse after HasCost passed; that false reaches the caller without a
    // toast.
    return handler != nullptr && handler->use && handler->use(cost);
}

bool DataManager::UseCost(const std::vector<CostItem::Data>& costs) {
    // Sum the demand per balance first, so two prices of one balance cannot pass each alone.
    std::map<Balance, CostItem::Data> demand;
    for (const auto& cost : costs) {
        // The first cost of a balance is copied as its running total and later ones add to it: 60
        // and 60 become 120, which a balance of 100 fails. The total keeps the first cost's
        // itemType, so for pooled gems the handler is asked about whichever kind came first.
        auto [it, added] = demand.try_emplace(BalanceOf(cost), cost);
        if (!added)
            it->second.amount += cost.amount;
    }
    // All totals are tested before anything is spent, so a shortage in the last one leaves every
    // balance untouched. An empty list has no totals and counts as paid.
    for (const auto& [balance, total] : demand) {
        if (!HasCost(total)) {
            ShowLack();
            return false;
        }
    }
    bool paid = true;
    // Spends the original costs rather than the totals, so Gem and Gem_Cash each reach the handler
    // under their own type.
    for (const auto& cost : costs) {
        if (!UseCost(cost)) {
            engine::Log::Error("UseCost: {} failed after the demand was covered", cost.ToString());
            paid = false;
        }
    }
    return paid;
}

void DataManager::ChargeCost(const std::vector<CostItem::Data>& costs, bool force) {
    for (const auto& cost : costs)
        ChargeCost(cost, force);
}

void DataManager::ChargeCost(const CostItem::Data& cost, bool force) {
    const CostHandler* handler = Handler(cost.category);
    auto charge = [&](const CostItem::Data& item) {
        if (handler != nullptr && handler->charge) {
            handler->charge(item, force);
        } else {
            engine::Log::Warning("ChargeCost: no table takes {}", item.ToString());
        }
    };
    switch (cost.category) {
        case ItemCategory::Currency:
            // EXP takes both steps: the account experience is charged first, then the same cost is
            // credited as a currency.
            if (cost.itemType == ItemType::EXP)
                ChargeAccountExp(cost.amount);
            charge(cost);
            break;
        case ItemCategory::Hero:
        case ItemCategory::Spirit:
        case ItemCategory::AdsFree:
            charge(cost);
            break;
        case ItemCategory::Randombox:
            ChargeRandomBox(cost, force, false);
            break;
        case ItemCategory::Artifact: {
            // An amount of 3 becomes three calls with amount 1; an amount of 0 or less credits
            // nothing.
            CostItem::Data one = cost;
            one.amount = 1;
            for (int i = 0; i < cost.amount; ++i)
                charge(one);
            break;
        }
        // Free and any category not listed credit nothing, without a warning.
        default:
            break;
    }
}

void DataManager::CheatCost(const CostItem::Data& cost) {
    if (cost.category == ItemCategory::Currency) {
        // Experience is still added through the account path, while the balance below is set to
        // the amount.
        if (cost.itemType == ItemType::EXP)
            ChargeAccountExp(cost.amount);
        const CostHandler* handler = Handler(cost.category);
        if (handler != nullptr && handler->set)
            handler->set(cost);
        return;
    }
    if (cost.category == ItemCategory::Randombox) {
        ChargeRandomBox(cost, false, true);
        return;
    }
    ChargeCost(cost, false);
}

void DataManager::ChargeRandomBox(const CostItem::Data& cost, bool force, bool cheat) {
    // The two flags are tested first, so the box table is read, and a missing row logged, only
    // when opening at once is possible. A grant from CheatCost or a credit without force goes to
    // the handler whatever the opening time.
    if (!cheat && force && OpensAtOnce(cost.typeId)) {
        OpenRandomBoxes(cost);
        return;
    }
    const CostHandler* handler = Handler(ItemCategory::Randombox);
    if (handler != nullptr && handler->charge) {
        handler->charge(cost, force);
    } else {
        engine::Log::Warning("ChargeCost: no table takes {}", cost.ToString());
    }
    // Reached only when the box was not opened at once; the early return above skips this refresh.
    if (Feedback().HasLobby())
        Feedback().RefreshBattlePage();
}
