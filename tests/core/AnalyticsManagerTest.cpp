// Analytics events: the common fields first and in order, the caller's after, nothing when analytics is
// off or not started, the tutorial level of a missing or short table, the frame rate, the sign-in state.
#include "core/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/AnalyticsService.h"
#include "core/AuthenticationService.h"
#include "core/CoreWorldTest.h"
#include "core/GameClockUtc.h"
#include "core/GameManager.h"
#include "data/ChartFixture.h"
#include "data/DataManager.h"
#include "data/player/MissionData.h"
#include "data/player/PlayerData.h"
#include "data/player/StageData.h"

namespace {

// Checks what the analytics manager writes by logging events and parsing them back from the
// service's event file, one JSON object per line. The fixture turns logging on for the current
// server profile, fixes the clock conversion at nine hours, and loads only the tables a test asks
// for, so absent tables are covered as well. Other tests skip the file and read CommonParams or
// FrameText directly. The converter, the account source and the sign-in are process-wide, so
// TearDown resets them for the next test.
std::vector<nlohmann::json> SentEvents() {
    std::vector<nlohmann::json> events;
    std::ifstream in(AnalyticsService::EventFile());
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

// Keeps the order of the params array, since the order of the fields is itself under test.
std::vector<std::string> Keys(const nlohmann::json& event) {
    std::vector<std::string> keys;
    for (const auto& param : event["params"])
        keys.push_back(param["key"]);
    return keys;
}

std::string Value(const nlohmann::json& event, const std::string& key) {
    for (const auto& param : event["params"]) {
        if (param["key"] == key)
            return param["value"];
    }
    return "<none>";
}

class AnalyticsManagerTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        GameManager::RegisterTemplate();
        game = GameManager::Instance();
        Profile().fbLog = true;
        // Stands in for a local zone of UTC+9: 10:30 on the game clock becomes 01:30 UTC.
        GameClockUtc::SetConverter([](const engine::DateTime& t) { return t.AddHours(-9); });
        analytics = AnalyticsManager::Instance();
        Frames(1);
    }
    void TearDown() override {
        GameClockUtc::SetConverter({});
        AnalyticsManager::SetAccountSource({});
        AuthenticationService::SignOut();
    }

    // Returns a reference into serverSettings, so writing fbLog through it changes the live
    // profile. Having no matching profile throws, because there would be nothing to refer to.
    GameManager::ServerInfo& Profile() {
        for (auto& info : game->serverSettings) {
            if (info.serverType == game->serverType)
                return info;
        }
        throw std::logic_error("no current profile");
    }

    // Rows get the ids 101, 102 and so on, so an expected guide level tells which row was read. A
    // failed ASSERT leaves only this helper, not the calling test.
    void GuideRows(int count) {
        std::vector<ChartRow> rows;
        for (int i = 0; i < count; ++i)
            rows.push_back({{"guidemission_id", std::to_string(101 + i)}, {"step", "1"}});
        TableError error;
        ASSERT_TRUE(store.LoadChart("GuideMission", ChartText(rows), &error)) << error.ToString();
    }

    template <typename T>
    T& Table() {
        // EXPECT rather than ASSERT, because the fatal macros can only be used in functions
        // returning void. The returned table belongs to the store.
        EXPECT_TRUE(store.LoadTable(T::kTableName, ""));
        return *store.GetTable<T>();
    }

    DataManager store;
    GameManager* game = nullptr;
    AnalyticsManager* analytics = nullptr;
};

TEST_F(AnalyticsManagerTest, CommonFieldsComeFirstInOrderThenTheCallersOwn) {
    AnalyticsManager::SetAccountSource([] { return AnalyticsManager::Account{"gamer-1", "2026-01-02"}; });
    game->dateTime = engine::DateTime(2026, 12, 27, 10, 30, 0);
    game->deltaTime = 1.0f / 60.0f;
    Table<PlayerData>().level = 7;
    Table<StageData>().clearRoundEasy = 1203;
    GuideRows(3);
    // The index counts from zero, so 1 picks the second of the three rows, id 102.
    Table<MissionData>().guideIdx = 1;

    analytics->Log("log_test", {{"a", "1"}, {"b", "2"}});

    const auto events = SentEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "log_test");
    EXPECT_EQ(Keys(events[0]),
              (std::vector<std::string>{"ID", "in_date", "play_date", "user_lv", "map_lv", "guide_lv",
                                        "PlayerPointInfo", "PlayerHeroInfo", "frame", "a", "b"}));
    EXPECT_EQ(Value(events[0], "ID"), "gamer-1");
    EXPECT_EQ(Value(events[0], "in_date"), "2026-01-02");
    // The clock's zone is UTC+9 here: the event carries the UTC instant.
    EXPECT_EQ(Value(events[0], "play_date"), "2026-12-27 01:30:00");
    EXPECT_EQ(Value(events[0], "user_lv"), "7");
    EXPECT_EQ(Value(events[0], "map_lv"), "1203");
    EXPECT_EQ(Value(events[0], "guide_lv"), "102");
    // Tables that are not loaded give no value.
    EXPECT_EQ(Value(events[0], "PlayerPointInfo"), "");
    EXPECT_EQ(Value(events[0], "frame"), "60");
    EXPECT_EQ(Value(events[0], "b"), "2");
}

TEST_F(AnalyticsManagerTest, NothingIsSentWithAnalyticsOffOrBeforeTheServiceStarts) {
    Profile().fbLog = false;
    analytics->Log("log_off");
    Profile().fbLog = true;
    analytics->isInitialize = false;  // the dependency check has not answered yet
    analytics->Log("log_early");
    // Neither call leaves a trace: one is stopped by the profile's switch, the other by the
    // missing start.
    EXPECT_TRUE(SentEvents().empty());

    analytics->isInitialize = true;
    analytics->Log("log_on");
    // Still a single event, so the two earlier ones were dropped and not queued for later.
    ASSERT_EQ(SentEvents().size(), 1u);
    EXPECT_EQ(SentEvents()[0]["event"], "log_on");
}

TEST_F(AnalyticsManagerTest, GuideLevelIsZeroWithoutTheTableOrPastItsEnd) {
    MissionData& missions = Table<MissionData>();
    // Builds the common fields anew on each call, so it sees the current index and chart without
    // sending an event.
    auto guideLevel = [&] {
        for (const auto& param : analytics->CommonParams()) {
            if (param.key == "guide_lv")
                return param.value;
        }
        return std::string("<none>");
    };
    missions.guideIdx = 0;
    EXPECT_EQ(guideLevel(), "0");  // no GuideMission table
    GuideRows(2);
    EXPECT_EQ(guideLevel(), "101");
    // With two rows the valid indexes are 0 and 1, so 2 is the first one past the end.
    missions.guideIdx = 2;
    EXPECT_EQ(guideLevel(), "0");
    missions.guideIdx = 5;
    EXPECT_EQ(guideLevel(), "0");
}

TEST(AnalyticsFrameText, IsTheRoundedFrameRateAndZeroBeforeTheFirstFrame) {
    // 0.0165 gives 60.6, which must round to 61 where truncation would give 60. 1e-45f is above
    // zero, but its reciprocal overflows a float to infinity, so a test for zero alone would not
    // catch it.
    const std::pair<float, const char*> cases[] = {
        {1.0f / 60.0f, "60"}, {1.0f / 30.0f, "30"}, {0.0165f, "61"},
        {0.0f, "0"},          {-0.01f, "0"},        {1e-45f, "0"},
    };
    for (const auto& [deltaTime, expected] : cases)
        EXPECT_EQ(AnalyticsManager::FrameText(deltaTime), expected) << deltaTime;
}

TEST_F(AnalyticsManagerTest, FollowsTheSignInStateAndSignsOut) {
    EXPECT_FALSE(analytics->signedIn);
    AuthenticationService::SignIn("user-7");
    // No frame runs after SignIn, so the manager must learn of the change during the call.
    EXPECT_TRUE(analytics->signedIn);
    EXPECT_EQ(analytics->user, std::optional<std::string>("user-7"));

    // Signing out through the manager has to end the service's session as well as clear the
    // manager's own copy.
    analytics->SignOut();
    EXPECT_FALSE(analytics->signedIn);
    EXPECT_FALSE(analytics->user.has_value());
    EXPECT_FALSE(AuthenticationService::CurrentUser().has_value());
}

}  // namespace
