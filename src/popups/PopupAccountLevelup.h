// The account level-up notice: the level reached and the rewards it paid. Showing them empties the
// game's list of level-up rewards that waited for the lobby.
#pragma once

#include <vector>

#include "core/CostList.h"
#include "data/player/CostItem.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "popups/FeaturePopup.h"

class PopupAccountLevelup : public FeaturePopup {
public:
    engine::ObjectRef<engine::Text> levelText;
    engine::ObjectRef<CostList> rewardList;
    int level = 0;
    // The rewards shown, one currency item per reward in order.
    std::vector<CostItem::Data> rewards;

    // May be handed the waiting list itself: it is copied before the list is emptied.
    void SetData(int reachedLevel, const std::vector<CostItem::Data>& levelRewards);

    // Registers the popup's template.
    static void RegisterTemplate();
};
