// The world-tree reset: gives back every point the last used preset's tree took, for a price.
#pragma once

#include "base/ExtensionMethods.h"
#include "data/player/CostItem.h"
#include "popups/FeaturePopup.h"

class PopupWorldTreeReset : public FeaturePopup {
public:
    CostItem::Data refund;

    void SetData(const CostItem::Data& points) {
        refund = points;
        SetDesc(ExtensionMethods::ToCurrency(points.amount));
    }
};
