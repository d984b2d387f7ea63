// Picture stand-ins: palette colours, descriptions found by name or prefix (broken ones left out), the
// painted shapes, marks and ground patterns, turned drawing, and a sprite drawing its picture or, with
// no description, its named panel.
#include "engine/Paths.h"
#include "engine/art/PictureBook.h"
#include "engine/art/PicturePainter.h"
#include "engine/art/Pictures.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/StandInPainter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

using namespace engine;

namespace {

// Pixels are packed as 0xRRGGBBAA, so alpha is the lowest byte.
std::uint8_t Alpha(const PixelImage& image, int x, int y) {
    return static_cast<std::uint8_t>(image.PixelAt(x, y) & 0xff);
}
// Red is the top byte, so the shift alone isolates it.
int Red(const PixelImage& image, int x, int y) {
    return static_cast<int>(image.PixelAt(x, y) >> 24);
}

TEST(PaletteTest, ColoursByNameHexListOrArray) {
    Palette palette =
        Palette::FromJson(nlohmann::json::parse(R"({"colours": {"red": "#FF0000", "half": "#00000080",
        "list": [0, 1, 0], "alias": "red", "broken": "#12"}})"),
                          {});
    struct Case {
        const char* name;
        std::optional<Color> expected;
    };
    // An alias is followed to the colour it names, and a hex string can be looked up directly
    // without being defined. A malformed hex value is treated like a missing name.
    const Case cases[] = {
        {"red", Color{1, 0, 0, 1}},     {"alias", Color{1, 0, 0, 1}}, {"list", Color{0, 1, 0, 1}},
        {"#0000FF", Color{0, 0, 1, 1}}, {"broken", std::nullopt},     {"missing", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(palette.Find(c.name), c.expected) << c.name;
    // 0x80 is 128 of 255, about 0.502, hence the tolerance.
    EXPECT_NEAR(palette.Find("half")->a, 0.5f, 0.01f);
}

TEST(PaletteTest, LookUpListsJoinByIndex) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("kestrava_palette_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "config");
    // The file has to be complete before the palette is built, since the path in "lookups" is
    // resolved against dir. The temporary stream closes at the end of this statement.
    std::ofstream(dir / "config" / "lookups.json") << R"({"gradeColors": [[1, 0, 0, 1], [0, 0, 1, 1]]})";
    const Palette palette = Palette::FromJson(
        nlohmann::json::parse(R"({"lookups": {"file": "config/lookups.json", "lists": ["gradeColors"]},
                                  "colours": {"grade.top": "gradeColors.1"}})"),
        dir);
    EXPECT_EQ(palette.Find("gradeColors.0"), (Color{1, 0, 0, 1}));
    // "grade.top" points to "gradeColors.1", the second entry of the list, which is blue.
    EXPECT_EQ(palette.Find("grade.top"), (Color{0, 0, 1, 1}));
    std::filesystem::remove_all(dir);
}

TEST(PictureBookTest, ExactNamesWinOverTheLongestPrefixAndBrokenOnesAreLeftOut) {
    Palette palette;
    palette.Set("gold", {1, 0.8f, 0, 1});
    PictureBook book;
    const int broken = book.AddFile(nlohmann::json::parse(R"({
        "folders": ["Graphic/Currency/", "Icon/"],
        "defaults": {"shape": "circle"},
        "pictures": {"Gold": {"fill": "gold", "emoji": "x"}, "Gold_Big": {"like": "Gold", "stars": 2},
                     "Bad": {"fill": "no-such-colour"}, "Orphan": {"like": "Nothing"}},
        "patterns": {"Icon_Attack_": {"shape": "hexagon"}, "Icon_Attack_2": {"shape": "diamond"}}})"),
                                    "test.json", palette);
    // AddFile returns how many descriptions it left out: Bad names an unknown colour and Orphan
    // copies a picture that does not exist.
    EXPECT_EQ(broken, 2);
    const PictureDescription* gold = book.Find("Graphic/Currency/Gold");
    ASSERT_NE(gold, nullptr);
    // Gold sets no shape of its own, so this comes from the file's defaults.
    EXPECT_EQ(gold->shape, PictureDescription::Shape::Circle);
    EXPECT_EQ(gold->fill, (Color{1, 0.8f, 0, 1}));
    const PictureDescription* big = book.Find("Icon/Gold_Big");
    ASSERT_NE(big, nullptr);
    // The stars are Gold_Big's own, while the emoji is taken over from Gold through "like".
    EXPECT_EQ(big->stars, 2);
    EXPECT_EQ(big->emoji, "x");
    EXPECT_EQ(book.Find("Icon/Bad"), nullptr);
    EXPECT_EQ(book.Find("Icon/Orphan"), nullptr);
    // Only "Icon_Attack_" fits the first name. The second fits both patterns, and the longer
    // "Icon_Attack_2" wins.
    EXPECT_EQ(book.Find("Icon/Icon_Attack_100101")->shape, PictureDescription::Shape::Hexagon);
    EXPECT_EQ(book.Find("Icon/Icon_Attack_200101")->shape, PictureDescription::Shape::Diamond);
    EXPECT_EQ(book.Find("Gold"), nullptr);  // names live under their folders
}

// Works on the real content folder, so renaming or removing one of the pictures listed here fails
// the test even if the descriptions themselves are sound.
TEST(PictureBookTest, TheGameContentHasNoBrokenDescription) {
    const PictureBook book = PictureBook::Load(Paths::ContentDir());
    EXPECT_GT(book.size(), 100u);
    for (const char* name :
         {"Graphic/Currency/Icon_Item_Gold", "Skeleton/Aria", "Skeleton/EmberDrake",
          "Graphic/Equip/Icon_Sword_3", "floor_field", "hp_bar", "Graphic/UI/Frame/Grade7"})
        EXPECT_NE(book.Find(name), nullptr) << name;
}

// Paints with an empty palette, so the tests give their colours as values and not by name.
class PainterTest : public ::testing::Test {
protected:
    PixelImage Paint(PictureDescription d, int w = 64, int h = 64, PictureOverlay o = {}, int variant = 0) {
        return PicturePainter::Paint(d, w, h, o, variant, palette);
    }
    Palette palette;
};

TEST_F(PainterTest, ShapesCoverTheirInsideAndLeaveCornersClear) {
    struct Case {
        PictureDescription::Shape shape;
        bool cornerClear;
    };
    const Case cases[] = {{PictureDescription::Shape::Circle, true},
                          {PictureDescription::Shape::Hexagon, true},
                          {PictureDescription::Shape::Diamond, true},
                          {PictureDescription::Shape::Shield, true},
                          {PictureDescription::Shape::Square, false}};
    for (const Case& c : cases) {
        PictureDescription d;
        d.shape = c.shape;
        d.fill = {1, 0, 0, 1};
        // Shading is off so that the fill reaches the image unchanged and red can be compared with
        // exactly 255.
        d.shade = false;
        const PixelImage image = Paint(d);
        EXPECT_EQ(Alpha(image, 32, 32), 255) << static_cast<int>(c.shape);
        // (1, 62) is one pixel in from the left and bottom edges of the 64x64 image. Only the
        // square reaches that far.
        EXPECT_EQ(Alpha(image, 1, 62) == 0, c.cornerClear) << static_cast<int>(c.shape);
        EXPECT_EQ(Red(image, 32, 32), 255);
    }
}

TEST_F(PainterTest, OutlineRingAndMarks) {
    PictureDescription d;
    d.shape = PictureDescription::Shape::Circle;
    d.fill = {0, 0, 1, 1};
    d.outline = {0, 1, 0, 1};
    d.outlineWidth = 0.1f;
    d.shade = false;
    // x = 3 at half height lies within the rim of the circle. The same pixel is read again below,
    // so only the overlay's ring can explain its change from green to red.
    EXPECT_EQ(Paint(d).PixelAt(3, 32), 0x00ff00ffu);  // the rim is the outline
    PictureOverlay ring;
    ring.ring = Color{1, 0, 0, 1};
    EXPECT_EQ(Paint(d, 64, 64, ring).PixelAt(3, 32), 0xff0000ffu);  // a unit's attribute replaces it
    // Stars sit along the bottom, gold.
    PictureOverlay stars;
    stars.stars = 3;
    const PixelImage starred = Paint(d, 64, 64, stars);
    // Three stars are centred, so the middle one covers x = 32 near the lower edge. Rows count
    // downwards here.
    const std::uint32_t under = starred.PixelAt(32, 56);
    EXPECT_GT(static_cast<int>(under >> 24), 200);  // gold is red and green, not the blue fill
    EXPECT_LT(static_cast<int>((under >> 8) & 0xff), 120);
}

TEST_F(PainterTest, GroundPatternsVaryByVariantButKeepTheirColour) {
    PictureDescription d;
    d.shape = PictureDescription::Shape::Square;
    d.pattern = PictureDescription::Pattern::Grass;
    d.fill = {0.3f, 0.6f, 0.25f, 1};
    d.detail = {0.2f, 0.45f, 0.15f, 1};
    // Both images share everything but the variant, so a difference in their pixels can only come
    // from it.
    const PixelImage a = Paint(d, 48, 48, {}, 0), b = Paint(d, 48, 48, {}, 1);
    EXPECT_NE(a.pixels(), b.pixels());
    long green = 0, red = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            green += (a.PixelAt(x, y) >> 16) & 0xff;
            red += a.PixelAt(x, y) >> 24;
        }
    // Green is 2 times red in the fill and 2.25 times in the detail colour, so the bound of 1.5
    // leaves room for how the pattern mixes them.
    EXPECT_GT(green, red * 3 / 2);
}

TEST_F(PainterTest, EmojiGlyphsDrawInColourWhenTheFontExists) {
    // The glyph depends on the fonts installed on the machine, so the test is skipped where none
    // has colour emoji.
    if (!FontLibrary::Instance().HasEmojiFont())
        GTEST_SKIP() << "no colour emoji font on this machine";
    PictureDescription d;
    // Without a shape, the glyph is the only thing that can add coloured pixels.
    d.shape = PictureDescription::Shape::None;
    d.emoji = "🔥";
    d.glyphScale = 0.9f;
    const PixelImage image = Paint(d);
    int coloured = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint32_t p = image.PixelAt(x, y);
            if ((p & 0xff) > 200 && (p >> 24) > 200 && ((p >> 8) & 0xff) < 100)
                ++coloured;  // a fire is red and orange
        }
    EXPECT_GT(coloured, 50);
}

TEST_F(PainterTest, WithoutTheEmojiFontTheTextStandsIn) {
    PictureDescription d;
    d.shape = PictureDescription::Shape::Circle;
    d.fill = {0, 0, 0.5f, 1};
    d.shade = false;
    d.emoji = "🔥";
    d.text = "R";
    d.textColor = {1, 1, 0, 1};
    // The font library is one shared instance, so the flag is reset right after painting and
    // before any check. Left set, it would take the emoji away from later tests too.
    FontLibrary::Instance().SetEmojiFontMissing(true);
    const PixelImage image = Paint(d);
    FontLibrary::Instance().SetEmojiFontMissing(false);
    int yellow = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint32_t p = image.PixelAt(x, y);
            // Yellow means high red and green with little blue. The dark blue fill has no red, so
            // only the letter can count.
            if ((p >> 24) > 200 && ((p >> 16) & 0xff) > 200 && ((p >> 8) & 0xff) < 80)
                ++yellow;
        }
    // The letter needs a text font, so its pixels are checked only where one is available.
    if (FontLibrary::Instance().HasFonts()) {
        EXPECT_GT(yellow, 30);  // the letter, in its colour
    }
    EXPECT_EQ(Alpha(image, 32, 4), 255);  // the shape is there either way
}

TEST(TurnedDrawingTest, AQuarterTurnAndAMirror) {
    PixelImage image(2, 1);
    image.Fill({0, 0, 1, 1}, {1, 0, 0, 1}, image.bounds());  // red on the left
    image.Fill({1, 0, 1, 1}, {0, 0, 1, 1}, image.bounds());  // blue on the right
    const auto colourAt = [&](float degrees, bool flip, int x, int y) {
        // Each call draws on a new device, so no turn is painted over an earlier one.
        SoftwareRenderDevice device;
        device.BeginFrame(40, 40, {0, 0, 0, 1});
        // The 2x1 image is stretched over the square from 10 to 30 on both axes. The probes at 12
        // and 28 lie near opposite edges, clear of the seam at 20.
        device.DrawImageTurned(image, {10, 10, 20, 20}, degrees, flip, Color::White());
        device.EndFrame();
        // The drawing counts y upwards and the image counts rows downwards, so y = 12 in a 40-row
        // image is row 27.
        return device.image().PixelAt(x, 39 - y);  // y up
    };
    EXPECT_EQ(colourAt(0, false, 12, 20), 0xff0000ffu);
    EXPECT_EQ(colourAt(0, true, 12, 20), 0x0000ffffu);
    EXPECT_EQ(colourAt(90, false, 20, 12), 0xff0000ffu);  // counter-clockwise: the left side goes down
    EXPECT_EQ(colourAt(90, false, 20, 28), 0x0000ffffu);
    const PixelImage turned = image.Turned(90, false);  // the copy the window draws
    // A quarter turn swaps width and height. Red ends up in row 1, the lower one, which matches
    // the turned drawing above.
    EXPECT_EQ(turned.width(), 1);
    EXPECT_EQ(turned.height(), 2);
    EXPECT_EQ(turned.PixelAt(0, 1), 0xff0000ffu);
}

TEST(StandInDrawingTest, DescribedSpritesDrawPicturesOthersTheirNamedPanel) {
    // The panel names are shared state, so names left by earlier drawing are cleared before this
    // test relies on the set.
    Pictures::ClearPanelNames();
    SoftwareRenderDevice device;
    device.BeginFrame(100, 100, {0, 0, 0, 1});
    StandInPainter::Sprite(device, {0, 0, 50, 50}, *Sprites::Get("Graphic/Currency/Icon_Item_Gold"),
                           Color::White(), 1);
    // A described sprite draws its picture and must leave no panel name. The undescribed one below
    // must add exactly its own.
    EXPECT_TRUE(Pictures::panelNames().empty());
    StandInPainter::Sprite(device, {50, 50, 50, 50}, *Sprites::Get("Test/nothing_describes_this"),
                           Color::White(), 1);
    device.EndFrame();
    EXPECT_EQ(Pictures::panelNames(), (std::set<std::string>{"Test/nothing_describes_this"}));
    // Painted once per size step.
    const auto first = Pictures::Get("Graphic/Currency/Icon_Item_Gold", 50, 50);
    // 49.5 and 50 fall into the same size step and get the same picture, while 90 falls into
    // another and gets its own.
    EXPECT_EQ(first, Pictures::Get("Graphic/Currency/Icon_Item_Gold", 49.5f, 50));
    EXPECT_NE(first, Pictures::Get("Graphic/Currency/Icon_Item_Gold", 90, 90));
}

}  // namespace
