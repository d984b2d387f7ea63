// Particle stand-in timing.
#include "engine/render/ParticleSystem.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/art/Pictures.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps a small clock and state machine for an effect and draws it as soft dots computed afresh
// from that clock, with no stored particles. Play, Stop, Pause and Clear go through ForEach, which
// applies the change to this system alone or to those found from its object. Update then advances
// time_ while playing, or runs aliveFor_ down once stopped. DrawWorld reads both and changes
// neither.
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
    // Sets this system's own state directly; Play() with its default argument would reach the
    // children too.
    if (main_.playOnAwake) {
        state_ = State::Playing;
        time_ = 0.0f;
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // A paused system resumes where it was; one that is playing or stopped starts again from
        // zero.
        if (p.state_ != State::Paused)
            p.time_ = 0.0f;
        p.state_ = State::Playing;
        p.aliveFor_ = 0.0f;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Only the first Stop grants the remaining lifetime, so repeated calls cannot keep the
        // effect alive. time_ is left as it stands.
        if (p.state_ != State::Stopped)
            p.aliveFor_ = p.main_.startLifetime;
        p.state_ = State::Stopped;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // A stopped system stays stopped, so a later Play restarts it instead of resuming.
        if (p.state_ == State::Playing)
            p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // Leaves state and time_ alone: a playing system goes on playing, while a stopped one is no
    // longer alive.
    ForEach(withChildren, [](ParticleSystem& p) { p.aliveFor_ = 0.0f; });
}

void ParticleSystem::Update() {
    const float dt =
        (main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * main_.simulationSpeed;
    if (state_ == State::Playing) {
        time_ += dt;
        if (time_ >= main_.duration) {
            // The duration check keeps zero out of fmod, which would yield NaN; a looping system
            // of zero duration ends like a one-off.
            if (main_.loop && main_.duration > 0.0f) {
                // Keeps the overshoot, so the loop does not drift: with a duration of 1, a time of
                // 1.25 becomes 0.25.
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

namespace {
// The sparks' colour: the fill of the picture drawn beside them on the effect, else the effect's name.
Color SparkColour(const GameObject& object) {
    // With a parent, both the sprite and the fallback name come from the parent object.
    const GameObject* owner =
        object.transform()->parent() ? object.transform()->parent()->gameObject() : &object;
    if (const auto* sprite = owner->GetComponent<SpriteRenderer>(); sprite && sprite->sprite())
        if (const PictureDescription* d = Pictures::Find(sprite->sprite()->name))
            return d->fill;
    const Color c = Sprites::ColorFromName(owner->name());
    // Lightens the name's colour, capped at 1: 0.2 becomes 0.5 and 0.9 becomes 1.
    return {std::min(1.0f, c.r + 0.3f), std::min(1.0f, c.g + 0.3f), std::min(1.0f, c.b + 0.3f), 1.0f};
}
}  // namespace

void ParticleSystem::DrawWorld(RenderDevice& device, const Camera& camera) const {
    if (!IsAlive())
        return;
    const Color c = SparkColour(*gameObject());
    const Vector3 center = transform()->position();
    // Stands in for a zero duration, so the division for t below is defined.
    const float length = main_.duration > 0.0f ? main_.duration : 1.0f;
    if (main_.loop) {
        // A lasting effect: a few soft motes circling the spot.
        for (int i = 0; i < 4; ++i) {
            // The motes sit a quarter turn apart, and time_ turns them all together; the smaller
            // vertical radius flattens the circle into an ellipse.
            const float a = static_cast<float>(i) * 1.5708f + time_ * 2.2f;
            const Vector3 p = center + Vector3{std::cos(a) * 0.32f, std::sin(a) * 0.14f + 0.1f, 0.0f};
            device.DrawImage(Pictures::SoftDot(), ScreenBox(camera, p, {0.16f, 0.16f}),
                             {c.r, c.g, c.b, 0.8f});
        }
        return;
    }
    // A one-off: sparks flying out and fading.
    const float t = Mathf::Clamp01(time_ / length);
    const float fade = state_ == State::Stopped ? 0.0f : 1.0f - t;
    if (fade <= 0.0f)
        return;
    for (int i = 0; i < 8; ++i) {
        // Eight directions an eighth of a turn apart, offset by about half a step so that no spark
        // flies straight along an axis.
        const float a = static_cast<float>(i) * 0.7854f + 0.39f;
        // Eases out: reach is 0.12 at t = 0, 0.495 at t = 0.5 and 0.62 at t = 1, so sparks leave
        // fast and slow down.
        const float reach = 0.12f + 0.5f * (1.0f - (1.0f - t) * (1.0f - t));
        const Vector3 p = center + Vector3{std::cos(a) * reach, std::sin(a) * reach, 0.0f};
        const float size = 0.16f * (1.0f - 0.5f * t);
        device.DrawImage(Pictures::SoftDot(), ScreenBox(camera, p, {size, size}), {c.r, c.g, c.b, fade});
    }
}

}  // namespace engine
