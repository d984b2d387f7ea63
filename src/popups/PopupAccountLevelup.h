// The account level-up: the level reached and the rewards it paid. Showing them empties the list of
// level-up rewards that waited for the lobby.
#pragma once

#include <vector>

#include "core/GameManager.h"
#include "core/TextManager.h"
#include "data/player/CostItem.h"
#include "data/tables/DescriptionFormat.h"
#include "popups/FeaturePopup.h"

class PopupAccountLevelup : public FeaturePopup {
public:
    int level = 0;
    std::vector<CostItem::Data> rewards;

    void SetData(int reachedLevel, const std::vector<CostItem::Data>& levelRewards) {
        level = reachedLevel;
        rewards = levelRewards;
        SetDesc(DescriptionFormat::Apply(TextManager::Get("Popup/AccountLevelup/Level"),
                                         std::vector<float>{static_cast<float>(level)}));
        if (GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr)
            game->waitRewards.clear();
    }
};
