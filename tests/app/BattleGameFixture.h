// The composed game with the shipped game tables and a new player (the tutorial skipped) in its lobby,
// driven through the UI test kit as a player would: into a battle from the lobby's battle button, the
// battle's offers answered, deploy phases played, events read back, screenshots taken.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/CoreScenes.h"
#include "app/GameWorldTest.h"
#include "app/StagePlay.h"
#include "battle/flow/BattleManager.h"
#include "battle/flow/PopupDeal.h"
#include "battle/flow/PopupMerchant.h"
#include "battle/flow/PopupSmelt.h"
#include "battle/flow/UIManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnalyticsService.h"
#include "core/CustomSceneManager.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "data/player/CoinData.h"
#include "data/player/HeroData.h"
#include "data/player/MissionData.h"
#include "data/tables/Battle.h"
#include "engine/Paths.h"
#include "engine/SceneManager.h"
#include "popups/PopupStageSelect.h"
#include "support/Screenshots.h"
#include "support/ui/UiTestKit.h"

namespace app_test {

class BattleGameFixture : public GameWorldTest {
protected:
    void SetUp() override {
        app::GameLinks::RegisterContent();
        std::string error;
        ASSERT_TRUE(Store().LoadChartFolder(engine::Paths::ContentDir() / "tables", error)) << error;
        for (const std::string& name : app::StagePlay::PlayerTableNames())
            ASSERT_TRUE(Store().LoadTable(name, "")) << name;
        Store().GetTable<MissionData>()->isSkipGuide = true;
        GameManager::RegisterTemplate();
        GameManager::Instance()->serverType = GameManager::ServerType::Live;  // events are sent
        engine::GameObject::DontDestroyOnLoad(TextManager::Instance()->gameObject());
        engine::GameObject::DontDestroyOnLoad(AnalyticsManager::Instance()->gameObject());
        PopupManager::Instance();
        CustomSceneManager::Instance();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(CoreScenes::kMain));
        Frames(2);
    }
    void TearDown() override {
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }
    // A screenshot of the screen, which shows only pictures (no sprite falls back to a named panel).
    void Shot(const std::string& name) {
        EXPECT_THAT(testing_support::PanelsDrawn(world), testing::IsEmpty()) << name;
        EXPECT_TRUE(testing_support::WriteScreenshot(world, testing_support::ScreenshotPath(name + ".png")));
    }
    template <typename Condition>
    bool RunUntil(Condition condition, int frames = 60 * 600) {
        for (int i = 0; i < frames && !condition(); ++i)
            Frames(1);
        return condition();
    }
    BattleManager* Battle() { return BattleManager::HasInstance() ? BattleManager::Instance() : nullptr; }
    CoinData& Coins() { return *Store().GetTable<CoinData>(); }
    void StrongHeroes() {
        for (int id : {1001, 1002, 1003})
            Store().GetTable<HeroData>()->SetLevel(id, 40);
    }
    // From the lobby through the stage selection into the battle's first deploy phase, its offers still open.
    bool EnterTheBattle() {
        if (!kit.Click("BattleButton") ||
            !RunUntil([] { return PopupManager::Instance()->GetCurrentPopup<PopupStageSelect>() != nullptr; },
                      120))
            return false;
        Frames(30);  // the selection's open animation
        if (!kit.Click(PopupStageSelect::kEnterButton))
            return false;
        return RunUntil([&] { return DeployReady(); });
    }
    // The same, its offers answered.
    bool EnterFromTheLobby() { return EnterTheBattle() && AnswerOffers(); }
    // The deploy phase begins as the view lowers; its controls are in place (and the scene switch's input
    // blocker lifted) once it is down.
    bool DeployReady() {
        return Battle() && Battle()->IsDeployPhase() && UIManager::HasInstance() &&
               UIManager::Instance()->verticalPos == 1.0f && !UIManager::Instance()->isMovingView();
    }
    // No round of the shipped battles offers anything.
    void NoRoundOffers() {
        for (BattleInfo& row : Store().GetChart<::Battle>()->rows)
            row.smelt_tier = row.deal_tier = row.merchant_tier = 0;
    }
    // The element of that name inside the popup (depth first), or none.
    static engine::GameObject* Inside(engine::GameObject& root, std::string_view name) {
        for (engine::GameObject* child : root.children()) {
            if (!child->activeSelf())
                continue;
            if (child->name() == name)
                return child;
            if (engine::GameObject* found = Inside(*child, name))
                return found;
        }
        return nullptr;
    }
    // Taps the popup's element of that name; false when it has none shown.
    bool Tap(Popup& popup, std::string_view name) {
        engine::GameObject* element = Inside(*popup.gameObject(), name);
        if (!element)
            return false;
        kit.ClickAt(kit.CenterOf(*element));
        Frames(1);
        return true;
    }
    // Answers every offer a plain player would (the smelt's first item, no deal, the merchant left, the
    // reward popup confirmed), once the offers have opened; false when one cannot be answered.
    bool AnswerOffers() {
        Frames(2);
        for (int i = 0; i < 20; ++i) {
            Popup* top = PopupManager::Instance()->GetCurrentPopup();
            if (!top)
                return true;
            bool answered = false;
            if (dynamic_cast<PopupSmelt*>(top))
                answered = Tap(*top, "CostItem_0") && Tap(*top, "SmeltButton");
            else if (dynamic_cast<PopupDeal*>(top))
                answered = Tap(*top, "NoButton");
            else if (dynamic_cast<PopupMerchant*>(top))
                answered = Tap(*top, "CloseButton");
            else if (dynamic_cast<PopupReward*>(top))
                answered = Tap(*top, "Confirm");
            if (!answered)
                return false;
            Frames(2);
        }
        return false;
    }
    // One deploy phase through the battle screen: the offers answered, summon while silver allows, then
    // fight.
    bool PlayDeployPhase() {
        if (!AnswerOffers())
            return false;
        while (Battle()->hasSilver.Value() >= Battle()->sceneValues.deployCost) {
            const int silver = Battle()->hasSilver.Value();
            if (!kit.Click("summonButton") || Battle()->hasSilver.Value() == silver)
                break;
        }
        return kit.Click("battleButton") && Battle()->isBattle();
    }
    size_t EventCount(const std::string& name) {
        std::istringstream lines(ReadAll(AnalyticsService::EventFile()));
        size_t count = 0;
        for (std::string line; std::getline(lines, line);)
            count += nlohmann::json::parse(line)["event"] == name;
        return count;
    }
    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::UiTestKit kit{world};
};

}  // namespace app_test
