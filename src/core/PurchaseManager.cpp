// Purchases of store rows.
#include "core/PurchaseManager.h"

#include "core/CoreLinks.h"
#include "core/PopupManager.h"
#include "core/StorePurchaseService.h"
#include "core/TextManager.h"
#include "engine/Log.h"

namespace {

// Turns a shop row into a store purchase and reports the outcome through the callback. Purchase
// hands the product to the store, passes the receipt it gets back to VerifyPurchase, and lets the
// returned status decide the answer. Every path here ends in the callback when one is set. An
// unavailable store, an empty owner or a refused receipt also shows a toast, while a purchase that
// ends without a receipt stays silent.
void Toast(const char* key) {
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(TextManager::Get(key));
}

}  // namespace

// Row 7 gives "shop_7", so renumbering a row changes the product it asks the store for.
std::string PurchaseManager::ProductId(const ShopInfo& row) {
    return "shop_" + std::to_string(row.shop_id);
}

void PurchaseManager::Purchase(const ShopInfo& row, Callback callback) {
    const std::string owner = CoreLinks::Current().OwnerInDate();
    if (!StorePurchaseService::IsAvailable() || owner.empty()) {
        engine::Log::Info("Store purchase of shop row {}: no store is available", row.shop_id);
        Toast("Shop/Message/StoreUnavailable");
        if (callback)
            callback(false);
        return;
    }
    const StorePurchaseService::Product product{ProductId(row), TextManager::Get(row.product_name),
                                                StorePurchaseService::kTestPrice};
    // The lambdas hold copies of the product id and the callback, so they do not depend on the row
    // or these locals when an answer arrives.
    StorePurchaseService::Buy(
        product, owner, [productId = product.productId, callback](std::optional<std::string> receipt) {
            if (!receipt) {
                if (callback)
                    callback(false);
                return;
            }
            CoreLinks::Current().VerifyPurchase(*receipt, [productId, callback](const std::string& status) {
                // Only the exact text "200" verifies the purchase; an empty status counts as
                // refused and is logged as "no answer".
                const bool verified = status == "200";
                if (!verified) {
                    engine::Log::Warning("Store purchase of {} refused by the service ({})", productId,
                                         status.empty() ? "no answer" : status);
                    Toast("Shop/Message/PurchaseRefused");
                }
                if (callback)
                    callback(verified);
            });
        });
}
