// The run loop: drives a world with a platform, frame after frame, until quit or a frame limit.
#pragma once

namespace engine {

class Platform;
class World;

class GameLoop {
public:
    GameLoop(World& world, Platform& platform);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // Runs frames until Application::Quit() is called, RequestStop() (e.g. from a signal), or maxFrames
    // frames ran (maxFrames < 0: no limit); then delivers the quit hook. Answers the frames run.
    int Run(int maxFrames);
    // One frame: the platform's events, then World::Step with the platform's frame time.
    void RunFrame();
    // Safe from a signal handler.
    static void RequestStop();

private:
    World& world_;
    Platform& platform_;
};

}  // namespace engine
