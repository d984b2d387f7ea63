// A battle scene whose offers, results and fast-speed offer open the real popups through the popup
// layer, driven by taps through the UI test kit; the test-advert dialog answers the videos.
#pragma once

#include "BattleSceneFixture.h"
#include "battle/flow/BattlePopupsOpener.h"
#include "core/ADManager.h"
#include "core/CoreContent.h"
#include "core/PopupManager.h"
#include "engine/ui/EventSystem.h"
#include "support/ui/UiTestKit.h"

namespace flow_test {

class BattlePopupsFixture : public BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        engine::EventSystem::EnsureExists();
        CoreContent::RegisterTemplates();
        BattlePopupsOpener::RegisterTemplates();
        BattlePopups::Set(&opener);
        // The test profile answers videos with a yes-or-no dialog.
        game->serverType = GameManager::ServerType::Test;
        PopupManager::Instance();
        engine::GameObject::DontDestroyOnLoad(ADManager::Instance()->gameObject());
    }
    void TearDown() override {
        BattlePopups::Set(&popups);
        ADManager::SetAdsFreeSource({});
        BattleSceneFixture::TearDown();
    }

    // The open popup of class T, the topmost first, after a frame for it to open.
    template <typename T>
    T* Shown() {
        Frames(1);
        return PopupManager::Instance()->GetCurrentPopup<T>();
    }
    // Opens an offer as the battle does.
    void Offer(RoundBonusType type, int tier, bool showRefresh = false, bool rollStock = true) {
        BattlePopups::Offer offer;
        offer.type = type;
        offer.tier = tier;
        offer.showRefresh = showRefresh;
        offer.rollStock = rollStock;
        ASSERT_TRUE(BattlePopups::Current().OpenOffer(offer));
    }
    // Answers the test-advert dialog.
    void AnswerVideo(bool watch) {
        ASSERT_TRUE(PopupManager::Instance()->messageBox().isShown());
        ASSERT_TRUE(kit.Click(watch ? "Yes" : "No"));
    }
    // Videos are granted at once (the player's ads-free time runs), so the live profile can log.
    void AdsFree() {
        ADManager::SetAdsFreeSource([] { return true; });
    }
    std::vector<std::string> Toasts() { return PopupManager::Instance()->currentSimpleMessages(); }
    // The battle items lying on the bench.
    std::vector<BattleItem::Data> BenchItems() {
        std::vector<BattleItem::Data> items;
        for (Node* cell : Bench().nodeList()) {
            if (cell->battleItem)
                items.push_back(cell->battleItem->battleItemData);
        }
        return items;
    }

    BattlePopupsOpener opener;
    testing_support::UiTestKit kit{world};
};

}  // namespace flow_test
