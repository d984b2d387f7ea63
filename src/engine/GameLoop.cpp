// The run loop.
#include "engine/GameLoop.h"

#include "engine/Application.h"
#include "engine/Platform.h"
#include "engine/World.h"

#include <atomic>

namespace engine {
namespace {
// Alternates platform and world: wait for the frame time, feed in events, step the world. A hook
// set for the loop's lifetime lets the world call Present. The stop flag is shared by all loops,
// and Run clears it on entry, dropping earlier requests.
std::atomic<bool> stopRequested{false};
}

GameLoop::GameLoop(World& world, Platform& platform) : world_(world), platform_(platform) {
    world_.SetRenderHook([this] { platform_.Present(world_); });
}

GameLoop::~GameLoop() {
    // The hook captures this, so it must not outlive the loop.
    world_.SetRenderHook(nullptr);
}

void GameLoop::RequestStop() {
    stopRequested = true;
}

void GameLoop::RunFrame() {
    const float dt = platform_.WaitForNextFrame(Application::targetFrameRate());
    platform_.PollEvents(world_);
    world_.Step(dt);
}

int GameLoop::Run(int maxFrames) {
    stopRequested = false;
    int frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && !Application::isQuitRequested() && !stopRequested) {
        RunFrame();
        ++frames;
    }
    world_.SendApplicationQuit();
    return frames;
}

}  // namespace engine
