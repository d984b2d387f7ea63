// Number and label formatting shared by every screen.
#include "base/ExtensionMethods.h"

#include <gtest/gtest.h>

namespace {

// A small enum for the list parsing tests at the end. None has the value 0 and is what an unknown
// name turns into.
KESTRAVA_ENUM(SampleKind, None = 0, Gold = 1, Gem = 2)

TEST(Currency, WholeNumbersGroupByThousands) {
    EXPECT_EQ(ExtensionMethods::ToCurrency(0), "0");
    EXPECT_EQ(ExtensionMethods::ToCurrency(999), "999");
    EXPECT_EQ(ExtensionMethods::ToCurrency(1000), "1,000");
    EXPECT_EQ(ExtensionMethods::ToCurrency(1234567), "1,234,567");
    EXPECT_EQ(ExtensionMethods::ToCurrency(-1234567), "-1,234,567");
    // The minus sign is not counted as a digit, so three digits get no comma after it.
    EXPECT_EQ(ExtensionMethods::ToCurrency(-100), "-100");
}

struct DecimalCase {
    float value;
    int round;
    const char* text;
};

TEST(Currency, DecimalsRoundHalfToEven) {
    // Exact ties go to the even digit: 2.25 gives 2.2, 2.75 gives 2.8 and 0.125 gives 0.12. 2.35f
    // is no tie, as the float lies slightly below 2.35. A negative value that rounds to zero loses
    // its sign.
    const DecimalCase cases[] = {
        {2.25f, 1, "2.2"},
        {2.35f, 1, "2.3"},
        {2.75f, 1, "2.8"},
        {1234.5f, 1, "1,234.5"},
        {0.5f, 0, "0"},
        {1.5f, 0, "2"},
        {2.5f, 0, "2"},
        {12.0f, 2, "12.00"},
        {1234567.0f, 0, "1,234,567"},
        {-1234.5f, 1, "-1,234.5"},
        {-0.04f, 1, "0.0"},
        {0.125f, 2, "0.12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExtensionMethods::ToCurrency(c.value, c.round), c.text) << c.value << " to " << c.round;
    }
}

TEST(Labels, LevelProgressAndRange) {
    EXPECT_EQ(ExtensionMethods::ToLevelString(12), "Lv.12");
    EXPECT_EQ(ExtensionMethods::ToProgressText(3, 10), "3 / 10");
    // Equal ends collapse into a single number.
    EXPECT_EQ(ExtensionMethods::ToRangeText(3, 3), "3");
    EXPECT_EQ(ExtensionMethods::ToRangeText(1, 5), "1 ~ 5");
}

TEST(Labels, StatBonusAndColourTags) {
    EXPECT_EQ(ExtensionMethods::ToAddStatText(10.0f, 2.5f), "10<color=#00ff00>(+2.5)</color>");
    // Unlike ToCurrency, the bonus has no thousands separator.
    EXPECT_EQ(ExtensionMethods::ToAddStatText(0.1f, 12345.0f), "0.1<color=#00ff00>(+12345)</color>");
    // The alpha of 0.5 leaves no trace in the tag. Below, a green of 0.5 is 127.5 of 255 and
    // becomes 80 in hex, which is 128, so halves round up there.
    EXPECT_EQ(ExtensionMethods::ToColorString("x", engine::Color(0, 0, 1, 0.5f)), "<color=#0000FF>x</color>");
    EXPECT_EQ(ExtensionMethods::ToColorString("hp", engine::Color(1, 0.5f, 0, 1)),
              "<color=#FF8000>hp</color>");
}

TEST(Labels, FloatsInGeneralFormat) {
    EXPECT_EQ(ExtensionMethods::ToFloatText(300.0f), "300");
    EXPECT_EQ(ExtensionMethods::ToFloatText(0.3f), "0.3");
    EXPECT_EQ(ExtensionMethods::ToFloatText(-1.25f), "-1.25");
    // Seven digits before the point are still written out; from 10000000 on, and below 0.0001, the
    // text switches to an exponent of at least two digits.
    EXPECT_EQ(ExtensionMethods::ToFloatText(1234567.0f), "1234567");
    EXPECT_EQ(ExtensionMethods::ToFloatText(10000000.0f), "1E+07");
    EXPECT_EQ(ExtensionMethods::ToFloatText(0.0001f), "0.0001");
    EXPECT_EQ(ExtensionMethods::ToFloatText(0.00001f), "1E-05");
}

TEST(EnumLists, CommaSeparatedNamesInOrder) {
    using V = std::vector<SampleKind>;
    EXPECT_EQ(ExtensionMethods::ToEnumArray<SampleKind>("Gem,Gold"), (V{SampleKind::Gem, SampleKind::Gold}));
    // An entry may also be the numeric value, so 2 gives Gem. An unknown name becomes None instead
    // of being dropped, so the entries after it keep their positions.
    EXPECT_EQ(ExtensionMethods::ToEnumArray<SampleKind>("Gold,2,Nope"),
              (V{SampleKind::Gold, SampleKind::Gem, SampleKind::None}));
    EXPECT_EQ(ExtensionMethods::ToEnumArray<SampleKind>("Gem"), (V{SampleKind::Gem}));
    // A space after the comma does not spoil the name.
    EXPECT_EQ(ExtensionMethods::ToEnumArray<SampleKind>("Gem, Gold"), (V{SampleKind::Gem, SampleKind::Gold}));
}

}  // namespace
