// A fresh world with the game's content tables, a new player's tables, the popup layer with the feature
// popups' templates and the built-in texts, a pinned game clock, and the screenshots of the popups.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ADManager.h"
#include "core/AnalyticsManager.h"
#include "core/AnalyticsService.h"
#include "core/CoreWorldTest.h"
#include "core/GameManager.h"
#include "core/PopupManager.h"
#include "core/PopupReward.h"
#include "core/TextManager.h"
#include "data/DataFeedback.h"
#include "data/DataManager.h"
#include "data/player/CoinData.h"
#include "data/player/EventTableFeedback.h"
#include "data/player/EventTableWiring.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerClock.h"
#include "data/player/PlayerTableHandlers.h"
#include "data/player/ShopData.h"
#include "engine/DateTime.h"
#include "engine/Paths.h"
#include "engine/ui/EventSystem.h"
#include "popups/PopupBoxReward.h"
#include "popups/PopupsContent.h"
#include "service/ServiceSeed.h"
#include "support/Screenshots.h"
#include "support/ui/UiTestKit.h"

namespace popups_test {

// What the composed game answers for the data layer's calls that show popups: the toasts, the reward
// popup, the box-opening show and the analytics events of the tables.
class PopupsTestLinks : public DataFeedback, public EventTableFeedback {
public:
    void SimpleMessage(const std::string& text) override { PopupManager::Instance()->SimpleMessage(text); }
    void OpenReward(const std::vector<CostItem::Data>& rewards) override {
        PopupManager::Instance()->Open<PopupReward>([rewards](PopupReward* popup) {
            if (popup)
                popup->SetData(rewards, nullptr, "");
        });
    }
    void OpenBoxReward(int boxId, const std::vector<CostItem::Data>& rewards) override {
        PopupManager::Instance()->Open<PopupBoxReward>([boxId, rewards](PopupBoxReward* popup) {
            if (popup)
                popup->SetData(boxId, rewards);
        });
    }
    void Analytics(const std::string& name, const LogParams& params) override {
        std::vector<AnalyticsManager::LogParam> logParams;
        for (const auto& [key, value] : params)
            logParams.push_back({key, value});
        AnalyticsManager::Instance()->Log(name, logParams);
    }
};

class PopupsWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(store.LoadChartFolder(engine::Paths::ContentDir() / "tables", error)) << error;
        for (const auto& table :
             service::ServiceSeed::Load(engine::Paths::ContentDir() / "service").playerTables)
            ASSERT_TRUE(store.LoadTable(table.name, ""));
        RegisterPlayerTableHandlers(store);
        RegisterEventTableHandlers(store);
        store.SetFeedback(&links);
        EventTableFeedback::Set(&links);
        store.GetTable<MissionData>()->isSkipGuide = true;
        PlayerClock::SetSource([this] { return now; });
        ADManager::SetAdsFreeSource([this] { return store.GetTable<ShopData>()->IsAdsFree(); });
        engine::EventSystem::EnsureExists();
        GameManager::RegisterTemplate();
        game = GameManager::Instance();
        for (auto& profile : game->serverSettings) {
            profile.fbLog = true;
            profile.isAdvertiseTest = true;
        }
        AnalyticsManager::Instance();
        TextManager::Instance();
        PopupReward::RegisterTemplate();
        PopupsContent::RegisterTemplates();
        popups = PopupManager::Instance();
        world.RunFrames(1);
    }
    void TearDown() override {
        EventTableFeedback::Set(nullptr);
        store.SetFeedback(nullptr);
        ADManager::SetAdsFreeSource({});
        PlayerClock::SetSource({});
        TextManager::TextData().clear();
        TextManager::SetInit(false);
    }

    // Opens popup T, feeds it, and lets its open animation finish.
    template <typename T>
    T* Open(std::function<void(T*)> feed = nullptr) {
        popups->Open<T>([feed](T* popup) {
            if (popup && feed)
                feed(popup);
        });
        world.RunFrames(40);
        return popups->GetCurrentPopup<T>();
    }
    // Clicks an element inside a popup (by its name, the first active one), then one more frame.
    bool Click(engine::GameObject* within, const std::string& name) {
        if (!within || !kit.ClickUnder(*within, name))
            return false;
        world.RunFrames(1);
        return true;
    }
    PopupReward* RewardPopup() { return popups->GetCurrentPopup<PopupReward>(); }
    int Balance(ItemType type) { return store.GetTable<CoinData>()->GetValue(type); }
    void Screenshot(const std::string& name) {
        EXPECT_TRUE(kit.Screenshot(testing_support::ScreenshotPath(name + ".png")));
    }

    // The analytics events sent so far of that name, each as its parameters (key, value) after the
    // common ones.
    std::vector<std::vector<std::pair<std::string, std::string>>> Events(const std::string& name) const {
        std::vector<std::vector<std::pair<std::string, std::string>>> found;
        std::ifstream in(AnalyticsService::EventFile());
        for (std::string line; std::getline(in, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event["event"] != name)
                continue;
            auto& params = found.emplace_back();
            for (const auto& param : event["params"])
                params.emplace_back(param["key"], param["value"]);
        }
        return found;
    }
    static std::string Value(const std::vector<std::pair<std::string, std::string>>& params,
                             const std::string& key) {
        for (const auto& [k, v] : params) {
            if (k == key)
                return v;
        }
        return "<none>";
    }

    core_test::PrivateDataFolder data;
    PopupsTestLinks links;
    DataManager store;
    engine::World world;
    testing_support::UiTestKit kit{world};
    GameManager* game = nullptr;
    PopupManager* popups = nullptr;
    // Monday 28 December 2026, 10:00.
    engine::DateTime now = engine::DateTime(2026, 12, 28, 10, 0, 0);
};

}  // namespace popups_test
