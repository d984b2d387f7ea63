// Base of the between-round offers' popups.
#include "battle/flow/BattleOfferPopup.h"

#include "battle/flow/BattleManager.h"
#include "core/CoreLinks.h"

void BattleOfferPopup::Open() {
    Popup::Open();
    Popup::UpdatePopup();
}

void BattleOfferPopup::OpenComplete() {
    Popup::OpenComplete();
    CoreLinks& links = CoreLinks::Current();
    // Moves on only from step 1, so opening the popup again at a later step leaves the tutorial
    // where it is.
    if (links.HasGuide() && links.GuideMissionType() == GuideMission() && links.GuideStep() == 1)
        links.GuideNextStep();
}

void BattleOfferPopup::Close() {
    Popup::Close();
    if (BattleManager::HasInstance())
        BattleManager::Instance()->ShowWaitRoundType();
    CoreLinks& links = CoreLinks::Current();
    // Unlike OpenComplete, this does not look at the step: each close during the mission advances
    // it.
    if (links.HasGuide() && links.GuideMissionType() == GuideMission())
        links.GuideNextStep();
}
