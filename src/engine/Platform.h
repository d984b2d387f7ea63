// The backend the run loop drives: events in, frames out, a real clock. The headless backend and the
// window backend (src/engine/sdl) implement it; no backend type appears in engine headers.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class World;

class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string name() const = 0;
    // Sets the world's screen values (size, safe area, dpi) before the first frame.
    virtual void Attach(World& world) = 0;
    // Hands what happened since the last call to the world: input through Input::Inject, focus, pause
    // and quit through World::SendApplicationFocus / SendApplicationPause and Application::Quit.
    virtual void PollEvents(World& world) = 0;
    // Draws and shows the frame (the world's render hook).
    virtual void Present(World& world) = 0;
    // Writes the last presented frame as a PNG; false (logged) when there is none.
    virtual bool Screenshot(const std::filesystem::path& path) = 0;
    // Seconds on the platform's real clock.
    virtual double Now() = 0;
    // Waits until the next frame is due and answers the real seconds since the previous frame. The
    // target frame rate is Application::targetFrameRate() (-1: the platform's default).
    virtual float WaitForNextFrame(int targetFrameRate) = 0;
};

}  // namespace engine
