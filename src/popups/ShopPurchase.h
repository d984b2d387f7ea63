// The shop's purchases, shared by the shop page and the pass shop, bank and package popups: a row bought
// for its price (paid first, then credited and recorded), and the direct take of a store row (recorded,
// shown, credited on the reward popup's close). Every change goes through ShopData and the cost rules.
#pragma once

#include <functional>

#include "data/tables/Shop.h"

class ShopPurchase {
public:
    // Pays the row's price, credits its contents (a box that opens at once opens on the reward popup's
    // close), records the purchase and calls `recorded`; false with nothing changed when the price is not
    // covered (the cost rules show their toast).
    static bool Buy(const ShopInfo& row, const std::function<void()>& recorded);
    // Records a store row, shows its contents and credits them when the popup closes (a bank row empties
    // its counter then); calls `recorded` once recorded.
    static void TakeDirect(const ShopInfo& row, const std::function<void()>& recorded);
    // The first content that is a box opening at once, or none.
    static const CostItem::Data* InstantBox(const std::vector<CostItem::Data>& contents);
};
