// A fixture for the event and shop tables: the player-table fixture with the box and ads-free handlers
// wired and a recording stand-in for the tutorial, analytics, red dots and popups.
#pragma once

#include <string>
#include <vector>

#include "data/PlayerTableFixture.h"
#include "data/player/EventTableFeedback.h"
#include "data/player/EventTableWiring.h"

// Stores the feedback calls of the event tables in public lists and counters, so that a test can
// read afterwards what was shown, logged or alerted. The fixture below installs one recorder for
// the length of each test. Its helpers build charts from cell texts and query the recorded saves.
class RecordingEventFeedback : public EventTableFeedback {
public:
    struct Event {
        std::string name;
        LogParams params;
    };

    // Answers with whatever the test has put in the field, None by default.
    MissionType TutorialMissionType() const override { return tutorial; }
    void TutorialSetStep(int step) override { steps.push_back(step); }
    void Analytics(const std::string& name, const LogParams& params) override {
        events.push_back({name, params});
    }
    void UpdateAlert(ContentsCategory category, ContentsSubCategory sub) override {
        alerts.push_back({static_cast<int>(category), static_cast<int>(sub)});
    }
    void RefreshNewbiePopup() override { ++newbieRefreshes; }
    void OpenAttendancePopup() override { ++attendancePopups; }
    void OpenReward(const std::vector<CostItem::Data>& rewards) override { shownRewards.push_back(rewards); }

    MissionType tutorial = MissionType::None;
    std::vector<int> steps;
    std::vector<Event> events;
    std::vector<std::pair<int, int>> alerts;
    int newbieRefreshes = 0;
    int attendancePopups = 0;
    std::vector<std::vector<CostItem::Data>> shownRewards;
};

class EventTableFixture : public PlayerTableFixture {
protected:
    void SetUp() override {
        PlayerTableFixture::SetUp();
        RegisterEventTableHandlers(store);
        // Feedback goes through one shared pointer to a member of this fixture.
        EventTableFeedback::Set(&events);
    }
    void TearDown() override {
        // The pointer is cleared here because the recorder dies with the fixture, and later
        // feedback would otherwise reach a destroyed object.
        EventTableFeedback::Set(nullptr);
        PlayerTableFixture::TearDown();
    }

    // Currencies Gold (1001), Gem (1002) and PP (1005), uncapped.
    void CurrencyItems() {
        auto item = [](int id, const char* type) {
            return Cells{{"item_id", std::to_string(id)},
                         {"item_category", "Currency"},
                         {"item_type", type},
                         {"count_def", "0"},
                         {"count_max", "0"}};
        };
        // Gem_Cash is loaded too, as item 1003.
        Chart("Item", {item(1001, "Gold"), item(1002, "Gem"), item(1003, "Gem_Cash"), item(1005, "PP")});
    }
    // Ids are numbered from 1 in the order given.
    void Consts(const std::vector<std::pair<std::string, std::string>>& values) {
        std::vector<Cells> rows;
        int id = 1;
        for (const auto& [key, value] : values)
            rows.push_back({{"const_id", std::to_string(id++)}, {"const_type", key}, {"const_val", value}});
        Chart("Const", rows);
    }
    // Counts repeated writes of the same table separately.
    int Writes(const std::string& table) const {
        int n = 0;
        for (const auto& write : saves.writes)
            n += write.table == table ? 1 : 0;
        return n;
    }
    // Tells whether the table's name is in the pending list, whereas Writes looks at the recorded
    // writes.
    bool Pending(const std::string& table) const {
        for (const auto& name : saves.pending) {
            if (name == table)
                return true;
        }
        return false;
    }

    // This is the recorder itself, so its analytics list is read as events.events.
    RecordingEventFeedback events;
};
