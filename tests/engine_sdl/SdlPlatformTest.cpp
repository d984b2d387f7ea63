// The window backend: opens a window, maps mouse presses to touches (y flipped), Escape to the back
// key, draws the UI and writes a screenshot of it. Skipped where there is no display.
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>

using namespace engine;

// The display's graphics drivers are loaded and unloaded by SDL and keep a few allocations to the end;
// the leak checker cannot name them once unloaded, so window tests run without it.
extern "C" const char* __asan_default_options() {
    // The sanitizer runtime finds this function by its exact C name when the program starts, so
    // neither the name nor the linkage may change. It applies to the whole test program.
    return "detect_leaks=0";
}

namespace {

// Either variable will do, for X11 or for Wayland. One that is set but empty counts as no display.
bool DisplayPresent() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

class SdlPlatformTest : public ::testing::Test {
protected:
    // A skip here also keeps the test body from running, so the tests can use platform without
    // checking it for null.
    void SetUp() override {
        if (!DisplayPresent())
            GTEST_SKIP() << "no display";
        platform = SdlPlatform::Open(270, 480);
        if (!platform)
            GTEST_SKIP() << "the window could not be opened";
        platform->Attach(world);
    }
    // The order matters: polled events become input for this step, and Present draws what the step
    // produced.
    void Frame() {
        platform->PollEvents(world);
        world.Step(1.0f / 60.0f);
        platform->Present(world);
    }
    // SDL_Event is a union, so the coordinates must go into the member that matches the type. The
    // event only waits in SDL's queue until PollEvents fetches it.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // Declared before platform and so destroyed after it: the platform is still attached to a
    // living world when it goes.
    World world;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, MouseIsOneTouchWithTheOriginLowerLeft) {
    Frame();
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
    // Converts window pixels to screen units. If the window lookup fails, h stays 0 and the height
    // asked for in SetUp is used.
    const float scale = static_cast<float>(Screen::height()) / static_cast<float>(h > 0 ? h : 480);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    platform->PollEvents(world);
    world.Step(1.0f / 60.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    // SDL counts y down from the top, Input up from the bottom. With a scale of 2 and a screen
    // height of 960, y 20 becomes 960 - 40 = 920.
    EXPECT_NEAR(Input::GetTouch(0).position.y, Screen::height() - 20 * scale, 1.0f);
    PushMouse(SDL_MOUSEBUTTONUP, 10, 20);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    platform->PollEvents(world);
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlPlatformTest, ClickReachesAButtonAndTheScreenshotShowsIt) {
    GameObject* canvasObject = GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<Canvas>();
    GameObject* buttonObject = GameObject::CreateUI("Ok", canvasObject);
    auto* image = buttonObject->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    RectTransform* rt = buttonObject->rectTransform();
    // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so
    // both the click at (100, 100) and the middle pixel fall on it.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    int clicks = 0;
    buttonObject->AddComponent<Button>()->onClick().AddListener([&] { ++clicks; });
    Frame();
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // Press and release arrive in the same frame and must still make one click.
    PushMouse(SDL_MOUSEBUTTONUP, 100, 100);
    Frame();
    EXPECT_EQ(clicks, 1);

    const auto file =
        std::filesystem::temp_directory_path() / ("kestrava_window_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(platform->Screenshot(file));
    // libpng's simplified reader wants a zeroed struct with the version set before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&png, file.c_str()));
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(png));
    ASSERT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(static_cast<int>(png.width), Screen::width());
    // Row times width plus column, times 4 bytes for RGBA. For 270 by 480 that is (240 * 270 +
    // 135) * 4 = 259740, the red byte of the middle pixel.
    const std::size_t middle = (static_cast<std::size_t>(png.height / 2) * png.width + png.width / 2) * 4;
    EXPECT_GT(pixels[middle], 200);     // red
    EXPECT_LT(pixels[middle + 1], 60);  // not green
    std::filesystem::remove(file);
}

}  // namespace
