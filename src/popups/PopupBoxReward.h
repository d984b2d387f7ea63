// The box-opening show: the box and what it gave.
#pragma once

#include <vector>

#include "data/player/CostItem.h"
#include "popups/FeaturePopup.h"

class PopupBoxReward : public FeaturePopup {
public:
    int boxId = 0;
    std::vector<CostItem::Data> rewards;

    void SetData(int box, const std::vector<CostItem::Data>& boxRewards) {
        boxId = box;
        rewards = boxRewards;
    }
};
