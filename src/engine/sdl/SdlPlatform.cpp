// The SDL2 window: events to the engine's input, frames to the screen, real-time pacing.
#include "engine/sdl/SdlPlatform.h"

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// Connects an SDL window to the engine: SDL events become Input, EventSystem and World calls, and
// frames go through one SdlRenderDevice. Open builds the window, renderer and device, and Attach
// then sets the screen values, tries to install sound and starts the frame clock that
// WaitForNextFrame reads. Each PollEvents refreshes the screen size before it converts positions.
// The SDL handles live in this struct, which keeps SDL types out of the header.
struct SdlPlatform::State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    // Not owned; set by Attach and used only by Screenshot, so it must outlive any such call.
    World* world = nullptr;
    Uint64 lastFrame = 0;
    // True between a left press and its release; moves and releases outside that span are not
    // passed on.
    bool mouseDown = false;
    bool audioInstalled = false;
};

namespace {

KeyCode MapKey(SDL_Keycode k) {
    // Relies on the engine's letter and digit codes running in sequence as SDL's do: SDLK_c is
    // SDLK_a + 2 and becomes KeyCode::A + 2.
    if (k >= SDLK_a && k <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_MENU:
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_BACKQUOTE:
            return KeyCode::BackQuote;
        case SDLK_F1:
            return KeyCode::F1;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Each failing step undoes the earlier ones by hand, because State has no destructor that releases
// the window or the renderer.
std::unique_ptr<SdlPlatform> SdlPlatform::Open(int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning("No window: {}", SDL_GetError());
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->window = SDL_CreateWindow("Kestrava", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!state->window) {
        Log::Warning("No window: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // Falls back to software drawing where no accelerated renderer can be made.
    state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED);
    if (!state->renderer)
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    if (!state->renderer) {
        Log::Warning("No renderer: {}", SDL_GetError());
        SDL_DestroyWindow(state->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    state->device = std::make_unique<SdlRenderDevice>(state->renderer);
    // SDL sends SDL_TEXTINPUT events only while text input is on; PollEvents needs them for typed
    // characters.
    SDL_StartTextInput();
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(state)));
}

SdlPlatform::SdlPlatform(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The device goes before the renderer because its textures belong to that renderer, and the
// renderer goes before its window.
SdlPlatform::~SdlPlatform() {
    if (state_->audioInstalled)
        Audio::SetDevice(nullptr);
    state_->device.reset();
    SDL_StopTextInput();
    SDL_DestroyRenderer(state_->renderer);
    SDL_DestroyWindow(state_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Takes the size in renderer pixels, which on a high-DPI display can exceed the window size. A
// zero size is ignored, so the last usable one stays.
void SdlPlatform::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(state_->renderer, &w, &h);
    if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height()))
        Screen::SetSize(w, h);
}

void SdlPlatform::Attach(World& world) {
    state_->world = &world;
    UpdateScreenSize();
    float ddpi = 0.0f;
    // Uses the diagonal DPI of the first display, or 160 when SDL cannot tell.
    Screen::SetDpi(SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f ? ddpi : 160.0f);
    if (auto audio = SdlAudioDevice::Open()) {
        Audio::SetDevice(std::move(audio));
        // Remembered so that the destructor takes back only a device installed here.
        state_->audioInstalled = true;
    }
    // Without this the first wait would measure from counter value 0 and report the full 0.25 s
    // cap.
    state_->lastFrame = SDL_GetPerformanceCounter();
}

void SdlPlatform::PollEvents(World& world) {
    int winW = 1, winH = 1;
    SDL_GetWindowSize(state_->window, &winW, &winH);
    UpdateScreenSize();
    // Window coordinates (top-left origin) to screen pixels (lower-left origin, high-DPI aware).
    auto toScreen = [&](int x, int y) {
        // With a 540-wide window and 1080 output pixels sx is 2, so a click at x = 100 lands on
        // 200. The y axis is flipped as well: window y = 0 becomes the full screen height.
        const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, winW));
        const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, winH));
        return Vector2{x * sx, static_cast<float>(Screen::height()) - y * sy};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            // Focus and pause are reported separately: a window that loses focus but stays visible
            // is not paused.
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    world.SendApplicationFocus(true);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    world.SendApplicationFocus(false);
                if (e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    world.SendApplicationPause(true);
                if (e.window.event == SDL_WINDOWEVENT_RESTORED)
                    world.SendApplicationPause(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    state_->mouseDown = true;
                    Input::PointerDown(toScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && state_->mouseDown) {
                    state_->mouseDown = false;
                    Input::PointerUp(toScreen(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (state_->mouseDown)
                    Input::PointerMove(toScreen(e.motion.x, e.motion.y));
                break;
            // The wheel's x and y are scroll amounts, so the pointer position is asked for
            // separately.
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                EventSystem::InjectScroll(toScreen(mx, my),
                                          {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            }
            case SDL_KEYDOWN:
                // Auto-repeat is dropped, so a held key gives one KeyDown until it is released.
                if (!e.key.repeat) {
                    if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None)
                        Input::KeyDown(k);
                }
                break;
            case SDL_KEYUP:
                if (KeyCode k = MapKey(e.key.keysym.sym); k != KeyCode::None)
                    Input::KeyUp(k);
                break;
            case SDL_TEXTINPUT:
                // One SDL event can carry several UTF-8 characters; each code point is injected as
                // its own event. Typing a letter therefore gives both a key event and a text
                // event.
                for (std::uint32_t c : TextLayouter::Decode(e.text.text)) {
                    InputEvent text;
                    text.kind = InputEvent::Kind::Text;
                    text.character = c;
                    Input::Inject(text);
                }
                break;
            default:
                break;
        }
    }
}

void SdlPlatform::Present(World& world) {
    FrameRenderer::Render(world, *state_->device);
}

// The capture flag has to be set before the drawing, since EndFrame reads it. Without an attached
// world nothing is drawn, and the last captured frame, if there is one, is written.
bool SdlPlatform::Screenshot(const std::filesystem::path& path) {
    if (state_->world) {
        state_->device->CaptureNextFrame(false);
        FrameRenderer::Render(*state_->world, *state_->device);
    }
    return state_->device->SaveScreenshot(path);
}

double SdlPlatform::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Sleeps for the rest of the frame and returns the seconds since the previous call. At 60 fps a
// frame that took 10 ms leaves 6.67 ms, cut to a 6 ms delay. A target of 0 or less means 60.
float SdlPlatform::WaitForNextFrame(int targetFrameRate) {
    const int fps = targetFrameRate > 0 ? targetFrameRate : 60;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double frameTime = 1.0 / fps;
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - state_->lastFrame) / frequency;
    if (elapsed < frameTime)
        SDL_Delay(static_cast<Uint32>((frameTime - elapsed) * 1000.0));
    // Measured again because the sleep can last longer than asked; the result covers the whole
    // frame.
    const Uint64 now = SDL_GetPerformanceCounter();
    elapsed = static_cast<double>(now - state_->lastFrame) / frequency;
    state_->lastFrame = now;
    // Caps the step, so after a 3 s stall the game advances by 0.25 s and not by 3.
    return static_cast<float>(std::min(elapsed, 0.25));
}

}  // namespace engine
