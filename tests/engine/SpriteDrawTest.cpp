// Sprites draw their picture when content/sprites holds one, else a panel in the name's colour; world
// sprites go through the camera and their sorting order.
#include "engine/Paths.h"
#include "engine/Screen.h"
#include "engine/headless/SoftwareRenderDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SpriteRenderer.h"
#include "support/WorldFixture.h"
#include "support/ui/UiFactory.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Renders sprites in software and reads back single pixels to see what was drawn. Each test gets
// its own temporary content directory holding one red 4 x 2 picture, and the previous directory is
// restored afterwards. PixelAtScreen renders the whole world anew on every call, so a change to a
// sprite shows in the next reading. One test covers canvas images, the other world sprites seen
// through a camera.
class SpriteDrawTest : public WorldTest {
protected:
    void SetUp() override {
        // The square size matters to the rest: PixelAtScreen flips rows with 199, and the sample
        // points assume 200 pixels each way.
        Screen::SetSize(200, 200);
        previous = Paths::ContentDir();
        // The process id keeps test programs running side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("kestrava_sprites_" + std::to_string(::getpid()));
        PixelImage red(4, 2);
        red.Clear({1, 0, 0, 1});
        // If writing fails, the test body is skipped but TearDown still runs. The previous
        // directory has been stored by then, so restoring it still works.
        ASSERT_TRUE(PngWriter::Write(dir / "sprites" / "Test" / "red_bar.png", red));
        Paths::SetContentDir(dir);
    }
    void TearDown() override {
        // Restored before the files go, so the content path never names a deleted directory.
        Paths::SetContentDir(previous);
        std::filesystem::remove_all(dir);
    }
    std::uint32_t PixelAtScreen(int x, int y) {
        SoftwareRenderDevice device;
        FrameRenderer::Render(world, device);
        // Screen y counts up from the bottom and image rows count down from the top, so y = 50
        // reads row 149.
        return device.image().PixelAt(x, 199 - y);
    }
    std::filesystem::path dir, previous;
};

TEST_F(SpriteDrawTest, PictureOrNamedPanel) {
    const Sprite* bar = Sprites::Get("Test/red_bar");
    ASSERT_NE(bar->image, nullptr);
    EXPECT_EQ(bar->size, (Vector2{4, 2}));
    Canvas* canvas = MakeCanvas();
    Image* picture = MakeImage("Bar", canvas->gameObject(), {0, 0, 100, 100});
    picture->SetSprite(bar);
    Image* panel = MakeImage("Panel", canvas->gameObject(), {100, 0, 100, 100});
    panel->SetSprite("Test/no_picture");
    EXPECT_EQ(PixelAtScreen(50, 50), 0xff0000ffu);
    const Color c = Sprites::ColorFromName("Test/no_picture");
    const std::uint32_t p = PixelAtScreen(150, 50);
    // Pixels are packed as red, green, blue, alpha from the highest byte down. The tolerance of 2
    // absorbs rounding from float colour to bytes.
    EXPECT_NEAR(static_cast<int>(p >> 24), c.r * 255, 2);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), c.g * 255, 2);
    picture->SetColor({0, 1, 0, 1});  // the tint multiplies the picture: red x green is black
    EXPECT_EQ(PixelAtScreen(50, 50), 0x000000ffu);
}

TEST_F(SpriteDrawTest, WorldSpritesSortByOrderThroughTheCamera) {
    GameObject::Create("Camera")->AddComponent<Camera>()->SetOrthographicSize(1.0f);  // 100 px per unit
    auto* back = GameObject::Create("Back")->AddComponent<SpriteRenderer>();
    back->SetSprite(Sprites::Get("Test/red_bar"));  // 4 x 2 px at 100 px per unit: 0.04 units wide
    // Scaled by 100, the sprite is 4 x 2 units, or 400 x 200 px, and so covers the sampled centre.
    back->transform()->SetLocalScale({100, 100, 1});
    back->SetSortingOrder(5);
    auto* front = GameObject::Create("Front")->AddComponent<SpriteRenderer>();
    front->SetSprite(Sprites::Define("Test/white", {50, 50}));
    // Front is created later but has the lower order, so drawing in creation order would leave
    // white at the centre and fail the check.
    front->SetSortingOrder(1);
    EXPECT_EQ(PixelAtScreen(100, 100), 0xff0000ffu);  // order 5 is drawn over order 1
    // At 100 px per unit from the centre (100, 100), x is 100 + 50 and y is 100 - 50, since y
    // points up.
    EXPECT_EQ(Camera::main()->WorldToScreenPoint({0.5f, -0.5f, 0}), (Vector3{150, 50, 0}));
    EXPECT_EQ(Camera::main()->ScreenToWorldPoint({150, 50, 0}), (Vector3{0.5f, -0.5f, 0}));
}

}  // namespace
