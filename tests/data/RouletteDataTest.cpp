// The roulette table: the daily count, the play's mission report and the game-speed offer time.
#include <gtest/gtest.h>

#include "data/EventTableFakes.h"
#include "data/player/RouletteData.h"

namespace {

// Plays the roulette and the game-speed offer against a clock moved by hand, and counts the
// mission reports and row writes that the fakes collect.
class RouletteDataTest : public EventTableFixture {
protected:
    void SetUp() override {
        EventTableFixture::SetUp();
        Consts({{"playspeed_ad_reset_Interval", "30.7"}});
    }
};

TEST_F(RouletteDataTest, CountBelongsToTheDayOfTheLastPlay) {
    RouletteData& roulette = Table<RouletteData>();
    // A new table dates its last play one day before the clock, so a fresh player does not count
    // as having played today.
    EXPECT_EQ(roulette.lastShowTime, "2026-12-15 10:00:00");
    roulette.AddCount();
    roulette.AddCount();
    EXPECT_EQ(roulette.count, 2);
    EXPECT_EQ(MissionReports(MissionType::Roulette), 2);
    EXPECT_EQ(Writes("RouletteData"), 2);
    // Updating on the same day must keep the count; only the change of day below clears it.
    roulette.UpdateData();
    EXPECT_EQ(roulette.count, 2);
    now = now.AddDays(1);
    roulette.UpdateData();
    EXPECT_EQ(roulette.count, 0);
}

TEST_F(RouletteDataTest, GameFastTimeFromTheTruncatedInterval) {
    RouletteData& roulette = Table<RouletteData>();
    roulette.ShowGameFast();
    now = now.AddMinutes(10);
    // The interval of 30.7 is cut to 30 minutes, so 10 minutes in, 20 x 60 = 1200 seconds are
    // left. After 40 minutes the result is -600: it is not held at 0.
    EXPECT_EQ(roulette.GetGameFastRemainTime(), 1200);
    now = now.AddMinutes(30);
    EXPECT_EQ(roulette.GetGameFastRemainTime(), -600);
    RouletteData& stored =
        Table<RouletteData>(R"({"count": {"N": "4"}, "lastShowTime": {"S": "2026-12-16 08:00:00"}})");
    EXPECT_EQ(stored.count, 4);
    // The stored row has no offer time, so loading has to supply one.
    EXPECT_FALSE(stored.lastGameFastShowTime.empty());
}

}  // namespace
