// Purchases of store rows.
#include "core/PurchaseManager.h"

#include "core/PopupManager.h"
#include "core/TextManager.h"
#include "engine/Log.h"

void PurchaseManager::Purchase(const ShopInfo& row, Callback callback) {
    engine::Log::Info("Store purchase of shop row {}: no store is available", row.shop_id);
    if (PopupManager::HasInstance())
        PopupManager::Instance()->SimpleMessage(TextManager::Get("Shop/Message/StoreUnavailable"));
    if (callback)
        callback(false);
}
