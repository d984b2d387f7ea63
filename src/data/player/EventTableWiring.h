// Connects the event and shop tables to the rest of the data layer: the newbie event's copy of every
// mission report and the shop's currency banks (PlayerTableFeedback), the cost handlers of random boxes
// and ads-free days, and the box count of the reward log.
#pragma once

#include "data/player/PlayerTableFeedback.h"

class DataManager;

// Forwards the newbie and bank calls to NewbieData and ShopData of the store; the popup calls keep
// the silent default (override them to reach the popups).
class PlayerTableWiring : public PlayerTableFeedback {
public:
    explicit PlayerTableWiring(DataManager& store) : store_(store) {}

    void NewbieUpdateMission(MissionType type, int id, int val) override;
    void AddBankGold(int value) override;
    void AddBankGem(int value) override;

private:
    DataManager& store_;
};

// Randombox credits go to the box slots, AdsFree credits to the shop's ads-free time.
void RegisterEventTableHandlers(DataManager& store);
// The handlers, the reward log's box count, and `wiring` as the installed PlayerTableFeedback (not
// owned: keep it alive while the store is).
void InstallEventTableWiring(DataManager& store, PlayerTableWiring& wiring);
