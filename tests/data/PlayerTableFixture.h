// A fresh data store for the player-table tests: game tables written in the test, the recording save
// queue and feedback, a recording stand-in for the later subsystems, and a pinned game clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "data/DataFakes.h"
#include "data/DataManager.h"
#include "data/player/PlayerClock.h"
#include "data/player/PlayerTableFeedback.h"
#include "data/player/PlayerTableHandlers.h"
#include "engine/Random.h"

using Cells = std::vector<std::pair<std::string, std::string>>;

// Records what the player tables ask of the newbie event, the popups, the red dots and the shop.
class RecordingTableFeedback : public PlayerTableFeedback {
public:
    void NewbieUpdateMission(MissionType type, int id, int val) override {
        newbie.push_back({static_cast<int>(type), id, val});
    }
    void RefreshMissionPopup() override { ++missionPopupRefreshes; }
    void UpdateMissionAlert() override { ++missionAlerts; }
    void AddBankGold(int value) override { bankGold += value; }
    void AddBankGem(int value) override { bankGem += value; }
    void RefreshPassPopup() override { ++passRefreshes; }

    std::vector<RecordingFeedback::Mission> newbie;
    int missionPopupRefreshes = 0;
    int missionAlerts = 0;
    int bankGold = 0;
    int bankGem = 0;
    int passRefreshes = 0;
};

class PlayerTableFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(77);
        store.SetSaveQueue(&saves);
        store.SetFeedback(&feedback);
        PlayerTableFeedback::Set(&tableFeedback);
        PlayerClock::SetSource([this] { return now; });
        RegisterPlayerTableHandlers(store);
    }
    void TearDown() override {
        PlayerTableFeedback::Set(nullptr);
        PlayerClock::SetSource({});
    }

    void Chart(const std::string& name, const std::vector<Cells>& rows) {
        TableError error;
        ASSERT_TRUE(store.LoadChart(name, ChartText(rows), &error)) << error.ToString();
    }

    // The player table T built from a stored row ("" for a new player).
    template <typename T>
    T& Table(const std::string& raw = "") {
        TableError error;
        EXPECT_TRUE(store.LoadTable(T::kTableName, raw, 0, &error)) << error.ToString();
        T* table = store.GetTable<T>(&error);
        if (table == nullptr)
            throw std::runtime_error(std::string(T::kTableName) + " not built: " + error.ToString());
        return *table;
    }

    // The table's row as the save queue writes it, as the text a later start reads back.
    std::string Stored(UserData& table) { return table.GetParam().dump(); }

    int MissionReports(MissionType type) const {
        int n = 0;
        for (const auto& m : feedback.missions)
            n += m.type == static_cast<int>(type) ? 1 : 0;
        return n;
    }

    engine::DateTime now{2026, 12, 16, 10, 0, 0};  // a Wednesday
    DataManager store;
    RecordingSaveQueue saves{store};
    RecordingFeedback feedback;
    RecordingTableFeedback tableFeedback;
};
