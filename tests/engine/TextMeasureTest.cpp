// Text measuring from the font's real metrics: widths grow with the text and size, wrapping stacks lines,
// CJK characters find a face, markup is not measured.
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"
#include "support/ui/UiFactory.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Measures text with the installed fonts and compares sizes with one another, because exact widths
// depend on the font. Size builds a style that differs from the default only in pixel size. The
// first tests call the layouter directly and need no world; the last puts a text component in a
// canvas and checks that its preferred and best-fit sizes agree with the layouter.
TextStyle Size(int px) {
    TextStyle s;
    s.pixelSize = px;
    return s;
}

TEST(TextMeasureTest, WidthsComeFromGlyphAdvances) {
    // Stops the test here with a readable reason, since the width comparisons below mean nothing
    // without a font.
    ASSERT_TRUE(FontLibrary::Instance().HasFonts()) << "fonts-dejavu-core is not installed";
    const float narrow = TextLayouter::Layout("iiii", Size(20)).width;
    const float wide = TextLayouter::Layout("WWWW", Size(20)).width;
    EXPECT_GT(wide, narrow * 1.5f);  // a proportional font, not a fixed box per character
    EXPECT_NEAR(TextLayouter::Layout("WWWW", Size(40)).width, wide * 2.0f, 2.0f);
    const TextLayout one = TextLayouter::Layout("Ag", Size(20));
    EXPECT_GT(one.lineHeight, 20.0f);
    EXPECT_LT(one.lineHeight, 30.0f);
}

TEST(TextMeasureTest, WrapsAtSpacesAndKeepsNewlines) {
    const TextStyle style = Size(20);
    const float word = TextLayouter::Layout("hello", style).width;
    // One and a half words of room fit one "hello" but not two, so each word gets a line. The
    // first line's width equals the bare word, so the space at the break is not counted.
    const TextLayout wrapped = TextLayouter::Layout("hello hello hello", style, word * 1.5f);
    ASSERT_EQ(wrapped.lines.size(), 3u);
    EXPECT_NEAR(wrapped.lines[0].width, word, 0.01f);
    EXPECT_FLOAT_EQ(wrapped.height, wrapped.lineHeight * 3);
    // The final newline opens a third, empty line.
    EXPECT_EQ(TextLayouter::Layout("a\nb\n", style).lines.size(), 3u);
    // A word longer than the line breaks between characters instead of overflowing.
    const TextLayout longWord = TextLayouter::Layout("abcdefghijkl", style, word);
    EXPECT_GT(longWord.lines.size(), 1u);
    // No line may pass the limit; the 0.01 only covers float rounding.
    for (const auto& line : longWord.lines)
        EXPECT_LE(line.width, word + 0.01f);
}

TEST(TextMeasureTest, KoreanJapaneseAndChineseUseACjkFace) {
    for (const char* text : {"전투 시작", "バトル", "戰鬥"}) {
        const TextLayout l = TextLayouter::Layout(text, Size(24));
        ASSERT_FALSE(l.lines.empty());
        const int face = l.lines[0].runs.front().face;
        // Checked before the index is used to look up the font file.
        ASSERT_GE(face, 0);
        EXPECT_NE(FontLibrary::Instance().File(face).path.find("CJK"), std::string::npos) << text;
        // Every sample has at least two characters, so the text must be wider than one 24 px
        // character.
        EXPECT_GT(l.width, 24.0f);
    }
}

TEST(TextMeasureTest, MarkupIsNotMeasuredAndBrokenUtf8IsSafe) {
    const TextStyle style = Size(20);
    // The tags vanish but the space between them stays, leaving "Gold 5".
    EXPECT_FLOAT_EQ(TextLayouter::Layout("<color=#ff0000>Gold</color> <b>5</b>", style).width,
                    TextLayouter::Layout("Gold 5", style).width);
    // Without a closing bracket this is not a tag, so the text is kept as it is.
    EXPECT_EQ(TextLayouter::StripMarkup("a<b"), "a<b");
    // E2 82 begins a three-byte character whose last byte is missing. Each stray byte becomes its
    // own U+FFFD and the "b" after them survives. It is a separate literal because "\x82b" would
    // be read as one longer hex escape.
    const auto cps = TextLayouter::Decode(std::string("a\xE2\x82") + "b");
    EXPECT_EQ(cps, (std::vector<std::uint32_t>{'a', 0xFFFD, 0xFFFD, 'b'}));
}

class TextComponentTest : public WorldTest {};

TEST_F(TextComponentTest, PreferredSizeFollowsWidthAndBestFitShrinks) {
    Canvas* canvas = MakeCanvas();
    GameObject* box = MakeElement("Label", canvas->gameObject(), {0, 0, 120, 30});
    auto* text = box->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetText("one two three four");
    const float oneLine = TextLayouter::Layout("one two three four", Size(20)).height;
    // The preferred width is that of the unwrapped line, so it can exceed the 120 px box.
    EXPECT_GT(text->preferredWidth(), 120.0f);
    EXPECT_GT(text->preferredHeight(), oneLine * 1.5f);  // wraps inside 120
    text->SetHorizontalOverflow(Text::HorizontalWrap::Overflow);
    EXPECT_FLOAT_EQ(text->preferredHeight(), oneLine);
    text->SetHorizontalOverflow(Text::HorizontalWrap::Wrap);
    text->SetResizeTextForBestFit(true);
    text->SetBestFitRange(6, 20);
    // At 20 px the wrapped text needs at least two lines of more than 20 px each, over 40 in a box
    // 30 high, so the size has to drop while staying in the range.
    EXPECT_LT(text->EffectiveFontSize(), 20);
    EXPECT_GE(text->EffectiveFontSize(), 6);
}

}  // namespace
