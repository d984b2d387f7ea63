// The offer of one recommended package: its contents, price and remaining time.
#pragma once

#include <optional>

#include "core/TextManager.h"
#include "data/tables/Shop.h"
#include "popups/FeaturePopup.h"

class PopupUnlockPackage : public FeaturePopup {
public:
    std::optional<ShopInfo> info;

    void SetData(const ShopInfo& row) {
        info = row;
        SetDesc(TextManager::Get(row.product_name));
    }
};
