// The fast-speed offer.
#include "battle/flow/PopupGameFast.h"

#include "battle/flow/BattleManager.h"
#include "battle/flow/BattlePopupLayout.h"
#include "battle/flow/UIManager.h"
#include "core/ADManager.h"
#include "data/DataManager.h"
#include "data/player/RouletteData.h"

namespace {

// Offers a rewarded video for the faster speeds and closes on either button. The reward is given
// in the video's callback, which works on the managers alone and does not need the popup any more.
constexpr engine::Vector2 kPanelSize{860.0f, 620.0f};

}  // namespace

void PopupGameFast::ClickAdvertise() {
    if (ADManager* ads = ADManager::Instance()) {
        // Captures nothing, because the popup is told to close without waiting for the video's
        // result. A video that does not succeed changes nothing.
        ads->ShowRewardVideo("GameFast", [](ADManager::Result result) {
            if (result != ADManager::Result::SUCCESS)
                return;
            // The player's data records the fast period before the speed is toggled and the
            // remaining time redrawn. Each step is skipped when its manager is absent.
            if (DataManager* store = DataManager::Current()) {
                if (RouletteData* roulette = store->GetTable<RouletteData>())
                    roulette->ShowGameFast();
            }
            if (BattleManager::HasInstance())
                BattleManager::Instance()->ToggleFast();
            if (UIManager::HasInstance())
                UIManager::Instance()->UpdateGameFastRemainTime();
        });
    }
    // Also reached when there is no ad manager, so the button closes the popup in any case.
    Close();
}

void PopupGameFast::ClickCancel() {
    Close();
}

void PopupGameFast::RegisterTemplate() {
    BattlePopupLayout::Register<PopupGameFast>(
        kPanelSize, "GameFast/Title", [](PopupGameFast* popup, engine::GameObject* panel) {
            BattlePopupLayout::KeyText("Desc", panel, {0.0f, 60.0f}, {780.0f, 200.0f}, 36, "GameFast/Desc");
            BattlePopupLayout::Button("CancelButton", panel, {-200.0f, -200.0f}, {340.0f, 120.0f},
                                      "GameFast/Cancel", BattlePopupLayout::kMuted,
                                      [popup] { popup->ClickCancel(); });
            BattlePopupLayout::Button("AdvertiseButton", panel, {200.0f, -200.0f}, {340.0f, 120.0f},
                                      "GameFast/Watch", BattlePopupLayout::kNeutral,
                                      [popup] { popup->ClickAdvertise(); });
        });
}
