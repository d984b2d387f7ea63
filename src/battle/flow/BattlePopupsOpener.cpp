// The battle's popups shown through the popup layer.
#include "battle/flow/BattlePopupsOpener.h"

#include <algorithm>

#include "battle/flow/BattleManager.h"
#include "battle/flow/PopupBattleResult.h"
#include "battle/flow/PopupDeal.h"
#include "battle/flow/PopupGameFast.h"
#include "battle/flow/PopupMerchant.h"
#include "battle/flow/PopupSmelt.h"
#include "core/PopupManager.h"

// Turns the battle's requests into popups: it picks the popup class, opens it through the shared
// PopupManager and hands over the request's values in a callback, which checks for a null popup
// first. The callbacks hold copies of those values, so they do not depend on the caller's objects
// still existing. Without a manager nothing opens, and an offer then answers false so that the
// battle can go on. Both kinds of result pass through ResultLayer, which must list the popup as
// closed to the back key before it is opened.
bool BattlePopupsOpener::OpenOffer(const Offer& offer) {
    PopupManager* popups = PopupManager::Instance();
    if (!popups)
        return false;
    switch (offer.type) {
        case RoundBonusType::Smelt:
            popups->Open<PopupSmelt>([offer](PopupSmelt* popup) {
                if (popup)
                    popup->SetTier(offer.tier, offer.refreshCount);
            });
            return true;
        case RoundBonusType::Deal: {
            const int lives = BattleManager::HasInstance() ? BattleManager::Instance()->currentLife() : 0;
            // The candidates are checked before opening because the answer must be returned now,
            // while the popup reports only through its callback. Without a battle the check runs
            // with 0 lives.
            if (PopupDeal::Candidates(offer.tier, lives).empty())
                return false;
            popups->Open<PopupDeal>([offer](PopupDeal* popup) {
                // SetTier can still refuse the tier here, after true was returned, so the popup
                // closes itself rather than stay open without a deal.
                if (popup && !popup->SetTier(offer.tier))
                    popup->Close();
            });
            return true;
        }
        case RoundBonusType::Merchant:
            popups->Open<PopupMerchant>([offer](PopupMerchant* popup) {
                if (popup)
                    popup->SetTier(offer.tier, offer.showRefresh, offer.rollStock);
            });
            return true;
        default:
            return false;
    }
}

namespace {

// The result popup: the back key never closes it, since only its own buttons leave the ended battle.
PopupManager* ResultLayer() {
    PopupManager* popups = PopupManager::Instance();
    if (popups) {
        auto& kept = popups->exceptBackClose;
        // The list lives in the manager and outlasts one result, so the name is added only when it
        // is not there yet.
        if (std::find(kept.begin(), kept.end(), PopupBattleResult::kClassName) == kept.end())
            kept.emplace_back(PopupBattleResult::kClassName);
    }
    return popups;
}

}  // namespace

void BattlePopupsOpener::OpenResult(bool isWin, int life, const std::vector<CostItem::Data>& rewards,
                                    int retryCount) {
    if (PopupManager* popups = ResultLayer())
        popups->Open<PopupBattleResult>([=](PopupBattleResult* popup) {
            if (popup)
                popup->SetData(isWin, life, rewards, retryCount);
        });
}

void BattlePopupsOpener::OpenExpResult(int winRound, int loseRound,
                                       const std::vector<CostItem::Data>& rewards) {
    if (PopupManager* popups = ResultLayer())
        popups->Open<PopupBattleResult>([=](PopupBattleResult* popup) {
            if (popup)
                popup->SetExpDungeonData(winRound, loseRound, rewards);
        });
}

void BattlePopupsOpener::OpenGameFast() {
    if (PopupManager* popups = PopupManager::Instance())
        popups->Open<PopupGameFast>();
}

void BattlePopupsOpener::RegisterTemplates() {
    PopupSmelt::RegisterTemplate();
    PopupDeal::RegisterTemplate();
    PopupMerchant::RegisterTemplate();
    PopupBattleResult::RegisterTemplate();
    PopupGameFast::RegisterTemplate();
}
