// The headless backend: no window, a fixed time step of 1/60 s, frames as fast as the machine goes.
#pragma once

#include "engine/Platform.h"

#include <functional>

namespace engine {

// Deterministic: its clock advances exactly one step per frame, whatever the real time. A drawing
// backend may hook in to present and capture frames offscreen.
class HeadlessPlatform : public Platform {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit HeadlessPlatform(int width = 1080, int height = 1920, float dpi = 320.0f)
        : width_(width), height_(height), dpi_(dpi) {}

    std::string name() const override { return "headless"; }
    void Attach(World& world) override;
    void PollEvents(World&) override {}
    void Present(World& world) override;
    bool Screenshot(const std::filesystem::path& path) override;
    double Now() override { return clock_; }
    float WaitForNextFrame(int targetFrameRate) override;

    // Offscreen drawing, when a renderer provides it.
    void SetPresenter(std::function<void(World&)> present) { present_ = std::move(present); }
    void SetScreenshotWriter(std::function<bool(const std::filesystem::path&)> writer) {
        screenshot_ = std::move(writer);
    }
    int presentedFrames() const { return presented_; }

private:
    int width_;
    int height_;
    float dpi_;
    double clock_ = 0.0;
    int presented_ = 0;
    std::function<void(World&)> present_;
    std::function<bool(const std::filesystem::path&)> screenshot_;
};

}  // namespace engine
