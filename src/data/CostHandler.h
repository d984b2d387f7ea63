// How the cost operations reach the player table of one category (CoinData for Currency, HeroData for
// Hero, ...). Each table fills in its handler with DataManager::SetCostHandler when the game is wired;
// a category without a handler holds nothing, pays nothing and takes no credit.
#pragma once

#include <functional>

#include "data/player/CostItem.h"

struct CostHandler {
    // The balance covers cost.amount (CoinData.Has, HeroData.GetCount >= amount, ...).
    std::function<bool(const CostItem::Data&)> has;
    // The balance the cost is measured against.
    std::function<int(const CostItem::Data&)> get;
    // Spends it; false leaves the table unchanged.
    std::function<bool(const CostItem::Data&)> use;
    // Credits it; force lets a currency pass its cap. Artifacts are credited one at a time (amount 1).
    std::function<void(const CostItem::Data&, bool force)> charge;
    // Sets the balance to cost.amount without saving (currencies: the console grant, the pass reset).
    std::function<void(const CostItem::Data&)> set;
};
