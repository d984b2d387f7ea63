// The demo screen answers the mouse (buttons, field, list) and a headless screenshot shows it; the
// presentation options are taken out of the command line.
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PresentationOptions.h"
#include "engine/ui/DemoScreen.h"
#include "engine/ui/ScrollRect.h"
#include "support/WorldFixture.h"
#include "support/ui/UiTestKit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using namespace engine;
using namespace testing_support;

namespace {

// Drives the demo screen with simulated input and checks what it shows, as text, as pixels and as
// a saved picture. The fixture supplies the world and steps its frames, and the kit sends clicks,
// typing and drags into that world. Build is followed by at least one frame before any input or
// drawing.
class DemoScreenTest : public WorldTest {};

TEST_F(DemoScreenTest, ButtonsFieldAndListRespond) {
    DemoScreen::Build();
    Frames(1);
    UiTestKit kit(world);
    ASSERT_TRUE(kit.Click("DemoCanvas/Buttons/Merge"));
    EXPECT_TRUE(kit.IsTextOnScreen("Merge pressed (1)"));
    ASSERT_TRUE(kit.Type("NameField", "Ria"));
    EXPECT_TRUE(kit.IsTextOnScreen("Hello, Ria"));

    auto* scroll = kit.Find("DemoCanvas/List")->GetComponent<ScrollRect>();
    // A normalized position of 1 is the start of the list, and dragging the content up lowers it.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    const Vector2 center = kit.CenterOf(*kit.Find("DemoCanvas/List"));
    kit.DragBetween(center, center + Vector2{0, 400}, 4);
    // The position is read only after these frames, so the check is on where the list ends up.
    kit.Frames(60);
    EXPECT_LT(scroll->verticalNormalizedPosition(), 0.9f);
    kit.ClickAt(center);
    EXPECT_TRUE(kit.IsTextOnScreen("selected"));
}

TEST_F(DemoScreenTest, HeadlessFrameShowsTheScreen) {
    DemoScreen::Build();
    Frames(2);
    SoftwareRenderDevice device;
    FrameRenderer::Render(world, device);
    const PixelImage& image = device.image();
    ASSERT_EQ(image.width(), 1080);
    ASSERT_EQ(image.height(), 1920);
    std::set<std::uint32_t> colours;
    // Every seventh pixel both ways gives 155 by 275 samples, enough to count colours without
    // reading the whole image.
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.PixelAt(x, y));
    EXPECT_GT(colours.size(), 20u);  // panels, text and the tile map, not a blank frame
    // The process id keeps test processes running at the same time from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("kestrava_demo_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(device.SaveScreenshot(file));
    std::ifstream in(file, std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    // A PNG starts with one non-letter byte, then these three letters. A file too short leaves
    // zeros here and fails.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::filesystem::remove(file);
}

TEST_F(DemoScreenTest, ScreenshotOptionWritesAtTheLastFrame) {
    std::vector<std::string> args{"kestrava", "--headless", "--screenshot", "out.png",
                                  "--frames", "3",          "--demo"};
    std::string error;
    auto options = PresentationOptions::Extract(args, error);
    ASSERT_TRUE(options);
    // Extract removes its own options together with their values. It leaves --frames in place and
    // only reads it, to find that the last frame is 3.
    EXPECT_EQ(args, (std::vector<std::string>{"kestrava", "--headless", "--frames", "3"}));
    EXPECT_TRUE(options->demo);
    EXPECT_EQ(options->screenshotFrame, 3);
    std::vector<std::string> bad{"kestrava", "--screenshot"};
    EXPECT_FALSE(PresentationOptions::Extract(bad, error));

    const auto file =
        std::filesystem::temp_directory_path() / ("kestrava_shot_" + std::to_string(::getpid()) + ".png");
    options->screenshot = file;
    options->demo = false;
    options->Install(world, nullptr);  // nothing else on screen: the demo appears by itself
    Frames(2);
    EXPECT_FALSE(std::filesystem::exists(file));
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(UiTestKit(world).IsTextOnScreen("Kestrava engine demo"));
    std::filesystem::remove(file);
}

}  // namespace
