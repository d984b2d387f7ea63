// Time texts, version comparison, direction lists, angles and enumeration parsing.
#include "base/Util.h"

#include <gtest/gtest.h>

#include "base/TextTable.h"
#include "engine/Screen.h"
#include "engine/World.h"

namespace {

// Pins Util's results for fixed inputs; the longer case lists sit in small structs and are looped
// over, so a failure prints its input. Two tests touch shared state: the day texts write and then
// erase a TextTable entry, and the screen test sets a size with an engine::World alive.
// SampleCategory goes through a macro and is parsed from text, while SampleDirection is a plain
// enum class.
KESTRAVA_ENUM(SampleCategory, None = 0, Currency = 1, Hero = 2, Randombox = 3)
enum class SampleDirection { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };

struct TimeCase {
    int seconds;
    const char* minutes;
    const char* hours;
};

TEST(TimeTexts, WholeSecondsWithTwoDigitsAndNoWrap) {
    // The leading field grows instead of wrapping: 90061 s is 1501 min 1 s, or 25 h 1 min 1 s.
    // Negative input reads as zero.
    const TimeCase cases[] = {
        {0, "00:00", "00:00:00"},         {59, "00:59", "00:00:59"},      {125, "02:05", "00:02:05"},
        {6000, "100:00", "01:40:00"},     {90061, "1501:01", "25:01:01"}, {-30, "00:00", "00:00:00"},
        {360000, "6000:00", "100:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::GetTimeString(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(Util::GetTimeHourString(c.seconds), c.hours) << c.seconds;
    }
}

TEST(TimeTexts, DaysCarryTheDayText) {
    TextTable::Data()["Common/Day"] = "d";
    EXPECT_EQ(Util::GetTimeDaySecString(90061), "1d 01:01:01");
    EXPECT_EQ(Util::GetTimeDaySecString(86400), "1d 00:00:00");
    EXPECT_EQ(Util::GetTimeDaySecString(86399), "23:59:59");
    EXPECT_EQ(Util::GetTimeDaySecString(59), "00:00:59");
    EXPECT_EQ(Util::GetTimeDaySecString(-5), "00:00:00");
    // With the entry gone the key itself appears in the text, and the entry cannot leak into other
    // tests.
    TextTable::Data().erase("Common/Day");
    EXPECT_EQ(Util::GetTimeDaySecString(3 * 86400 + 5), "3Common/Day 00:00:05");
}

struct VersionCase {
    const char* version;
    const char* server;
    // Sign of version against server; empty when a part is not a number, as with the gap in
    // "1..2".
    std::optional<int> result;
};

TEST(Version, DottedPartsCompareAsNumbers) {
    // The sides are not symmetric: 1.2.1 beats 1.2, but 1.2 ties with 1.2.5.
    const VersionCase cases[] = {
        {"1.2.10", "1.2.9", 1},       {"1.2", "1.3", -1},
        {"1.2", "1.2.5", 0},          {"1.02", "1.2", 0},
        {"2.0.0", "10.0.0", -1},      {"1.2.1", "1.2", 1},
        {"1.2.0", "1.2", 0},          {"1.x", "1.2", std::nullopt},
        {"1.2", "1.y", std::nullopt}, {"1..2", "1.0.2", std::nullopt},
        {"0.9.15", "0.9.15", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Util::IsLatestVersion(c.version, c.server), c.result) << c.version << " vs " << c.server;
    }
}

TEST(Directions, NoneGivesAllFourInSearchOrder) {
    // The order matters, since vectors compare element by element, and it differs from the
    // enumeration's numeric order.
    const std::vector<SampleDirection> all{SampleDirection::Left, SampleDirection::Right, SampleDirection::Up,
                                           SampleDirection::Down};
    EXPECT_EQ(Util::GetDirectionArr(SampleDirection::None), all);
    EXPECT_EQ(Util::GetDirectionArr(SampleDirection::Up), std::vector<SampleDirection>{SampleDirection::Up});
}

TEST(Angles, DegreesFromPlusXNegativeDownwards) {
    using engine::Vector2;
    EXPECT_FLOAT_EQ(Util::GetAngle(Vector2(0, 0), Vector2(0, -1)), -90.0f);
    EXPECT_FLOAT_EQ(Util::GetAngle(Vector2(0, 0), Vector2(-1, 0)), 180.0f);
    EXPECT_FLOAT_EQ(Util::GetAngle(Vector2(0, 0), Vector2(1, 1)), 45.0f);
    EXPECT_FLOAT_EQ(Util::GetAngle(Vector2(2, 2), Vector2(1, 1)), -135.0f);
    EXPECT_FLOAT_EQ(Util::GetAngle(Vector2(3, 4), Vector2(3, 4)), 0.0f);
    // Only x and y count: the step is (0, 1), so the differing z leaves 90 degrees.
    EXPECT_FLOAT_EQ(Util::GetAngle(engine::Vector3(0, 0, 5), engine::Vector3(0, 1, -5)), 90.0f);
}

TEST(Angles, StretchFoldAndTilt) {
    // Each expected value is twice the distance to the nearest multiple of 90: 135 is 45 away,
    // giving 90.
    EXPECT_FLOAT_EQ(Util::StretchFold(30.0f), 60.0f);
    EXPECT_FLOAT_EQ(Util::StretchFold(60.0f), 60.0f);
    EXPECT_FLOAT_EQ(Util::StretchFold(135.0f), 90.0f);
    EXPECT_FLOAT_EQ(Util::StretchFold(-30.0f), 60.0f);
    EXPECT_FLOAT_EQ(Util::StretchFold(-60.0f), 60.0f);
    EXPECT_FLOAT_EQ(Util::StretchFold(-120.0f), 60.0f);
    EXPECT_FLOAT_EQ(Util::StretchFold(-180.0f), 0.0f);
    // The fold peaks at 45 degrees, so each limit is scaled by 0.5 alone.
    const auto tilt = Util::GetAngleStretch(45.0f, 0.5f, 45.0f, -45.0f, -15.0f);
    EXPECT_FLOAT_EQ(tilt.x, 22.5f);
    EXPECT_FLOAT_EQ(tilt.y, -22.5f);
    EXPECT_FLOAT_EQ(tilt.z, -7.5f);
}

TEST(Enums, ByExactNameOrNumberElseZero) {
    EXPECT_EQ(Util::EnumParse<SampleCategory>("Hero"), SampleCategory::Hero);
    EXPECT_EQ(Util::EnumParse<SampleCategory>("2"), SampleCategory::Hero);
    // A failed parse looks the same as a real None.
    EXPECT_EQ(Util::EnumParse<SampleCategory>("hero"), SampleCategory::None);
    EXPECT_EQ(Util::EnumParse<SampleCategory>("Nothing"), SampleCategory::None);
    EXPECT_EQ(Util::EnumParse<SampleCategory>(""), SampleCategory::None);
}

TEST(Screen, SizeOfTheCurrentScreen) {
    engine::World world;
    engine::Screen::SetSize(720, 1280);
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(Util::GetScreenSize(), (Util::ScreenSize{720, 1280}));
}

}  // namespace
