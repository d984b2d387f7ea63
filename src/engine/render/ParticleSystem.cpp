// Particle stand-in timing.
#include "engine/render/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

#include <cmath>

namespace engine {

template <typename F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        f(*p);
}

void ParticleSystem::Awake() {
    if (main_.playOnAwake) {
        state_ = State::Playing;
        time_ = 0.0f;
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ != State::Paused)
            p.time_ = 0.0f;
        p.state_ = State::Playing;
        p.aliveFor_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ != State::Stopped)
            p.aliveFor_ = p.main_.startLifetime;
        p.state_ = State::Stopped;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing)
            p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.aliveFor_ = 0.0f; });
}

void ParticleSystem::Update() {
    const float dt =
        (main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * main_.simulationSpeed;
    if (state_ == State::Playing) {
        time_ += dt;
        if (time_ >= main_.duration) {
            if (main_.loop && main_.duration > 0.0f) {
                time_ = std::fmod(time_, main_.duration);
            } else {
                time_ = main_.duration;
                state_ = State::Stopped;
                aliveFor_ = main_.startLifetime;
            }
        }
    } else if (state_ == State::Stopped && aliveFor_ > 0.0f) {
        aliveFor_ = std::max(0.0f, aliveFor_ - dt);
    }
}

void ParticleSystem::DrawWorld(RenderDevice& device, const Camera& camera) const {
    if (!IsAlive())
        return;
    const Color c = Sprites::ColorFromName(name());
    const Vector3 center = transform()->position();
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.0472f + time_ * 3.0f;
        const Vector3 p = center + Vector3{std::cos(a) * 0.3f, std::sin(a) * 0.3f, 0.0f};
        device.FillRect(ScreenBox(camera, p, {0.08f, 0.08f}), {c.r + 0.3f, c.g + 0.3f, c.b + 0.3f, 0.9f});
    }
}

}  // namespace engine
