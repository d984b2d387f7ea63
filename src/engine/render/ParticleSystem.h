// The particle stand-in: plays for its duration (looping or once), then stops; drawn as a few dots
// so an effect is visible where it plays.
#pragma once

#include "engine/render/Renderer2D.h"

namespace engine {

class ParticleSystem : public Renderer2D {
public:
    // The emitter settings the game reads.
    struct MainModule {
        float duration = 1.0f;
        bool loop = false;
        float startLifetime = 0.5f;
        float simulationSpeed = 1.0f;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
    };

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing, or stopped but with particles still alive.
    bool IsAlive() const { return isPlaying() || aliveFor_ > 0.0f; }
    // Seconds into the current pass.
    float time() const { return time_; }

    void DrawWorld(RenderDevice& device, const Camera& camera) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    template <typename F>
    void ForEach(bool withChildren, F&& f);

    MainModule main_;
    State state_ = State::Stopped;
    float time_ = 0.0f;
    float aliveFor_ = 0.0f;
};

}  // namespace engine
