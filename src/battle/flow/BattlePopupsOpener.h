// The battle's popups shown through the popup layer: each offer, result and the fast-speed offer opens
// its popup by class and feeds it. The composition root installs it as the battle's popups.
#pragma once

#include "battle/flow/BattlePopups.h"

class BattlePopupsOpener : public BattlePopups {
public:
    // A deal with none the player may take is not shown (false), so the next offer opens.
    bool OpenOffer(const Offer& offer) override;
    void OpenResult(bool isWin, int life, const std::vector<CostItem::Data>& rewards,
                    int retryCount) override;
    void OpenExpResult(int winRound, int loseRound, const std::vector<CostItem::Data>& rewards) override;
    void OpenGameFast() override;

    // Registers the templates of every battle popup.
    static void RegisterTemplates();
};
