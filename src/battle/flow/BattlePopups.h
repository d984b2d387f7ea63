// What the battle asks of the feature popups: the between-round offers, the result of a battle (a clear,
// a defeat, the hero-experience dungeon's tally) and the fast-speed offer. Every call does nothing by
// default: an offer that is not shown lets the next one open, and a result that is not shown leaves the
// battle ended. The game's composition root installs the popups' answers with Set.
#pragma once

#include <vector>

#include "data/player/CostItem.h"
#include "data/tables/StageEnums.h"

class BattlePopups {
public:
    // One between-round offer: the smelt (with its refreshes so far), the deal or the merchant (with its
    // refresh button and whether its stock is rolled).
    struct Offer {
        RoundBonusType type = RoundBonusType::None;
        int tier = 0;
        int refreshCount = 0;
        bool showRefresh = false;
        bool rollStock = true;
    };

    virtual ~BattlePopups() = default;

    // Opens the offer's popup; true when it is shown (it asks the battle for the next offer when it
    // closes), false when there is no popup to show it.
    virtual bool OpenOffer(const Offer& offer) {
        (void)offer;
        return false;
    }
    // The result of a clear or of a defeat with no lives left; retryCount counts such defeats so far.
    virtual void OpenResult(bool isWin, int life, const std::vector<CostItem::Data>& rewards,
                            int retryCount) {
        (void)isWin;
        (void)life;
        (void)rewards;
        (void)retryCount;
    }
    // The hero-experience dungeon's tally of rounds won and lost, with the merged rewards.
    virtual void OpenExpResult(int winRound, int loseRound, const std::vector<CostItem::Data>& rewards) {
        (void)winRound;
        (void)loseRound;
        (void)rewards;
    }
    // The offer of the faster speeds for a video.
    virtual void OpenGameFast() {}

    // The installed popups, or silent ones.
    static BattlePopups& Current();
    // Installs popups (not owned); none restores the silent ones.
    static void Set(BattlePopups* popups);
};
