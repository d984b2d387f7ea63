// Purchases of store rows (real money): the store asks the player and answers with a receipt, which the
// game's service verifies before anything is credited; only a receipt it accepts (once) answers true.
// Without a store, or signed out, the purchase is refused with a toast and nothing is granted.
#pragma once

#include <functional>
#include <string>

#include "data/tables/Shop.h"

class PurchaseManager {
public:
    // Answers true only for a purchase the service accepted; false when cancelled, refused or unavailable.
    using Callback = std::function<void(bool verified)>;

    static void Purchase(const ShopInfo& row, Callback callback);
    // The store's product id of a shop row.
    static std::string ProductId(const ShopInfo& row);
};
