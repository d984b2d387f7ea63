// Playing, timing and completing a pooled effect.
#include "battle/units/Effect.h"

#include "base/Yielders.h"
#include "battle/units/EffectManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/ClipAnimation.h"
#include "engine/render/ParticleSystem.h"

// Both Play overloads call this before duration can be overwritten. The flag keeps later plays
// from storing a caller's duration as the template's.
void Effect::KeepTemplateDuration() {
    if (templateKept_)
        return;
    templateKept_ = true;
    defaultDuration = duration;
}

void Effect::StopCompletion() {
    if (completeRoutine_.IsRunning())
        StopRoutine(completeRoutine_);
    completeRoutine_.Reset();
}

// Clears what an earlier use left, then picks how to end: a looping clip or an effect without a
// clip is timed by duration, a one-shot clip is watched. With no clip and a duration of 0, it runs
// until Complete is called or the object is disabled.
void Effect::Play() {
    KeepTemplateDuration();
    isComplete = false;
    StopCompletion();
    if (ani) {
        const std::string clip = ani->defaultClip();
        ani->Play(clip);
        const engine::ClipAnimation::Clip* playing = ani->GetClip(clip);
        // A looping clip never stops by itself, so watching it would keep the effect out of its
        // pool.
        if (playing && playing->loop) {
            CompleteAfter(duration);
        } else {
            engine::ClipAnimation* clipAni = ani;
            CompleteWhenDone([clipAni] { return clipAni->isPlaying(); });
        }
    } else if (duration > 0.0f) {
        CompleteAfter(duration);
    }
    for (engine::ParticleSystem* particle : particles)
        particle->Play();
    ApplyRandomLook(true);
}

void Effect::ApplyRandomLook(bool multiplyScale) {
    engine::Transform* t = transform();
    if (randomRotate) {
        engine::Vector3 euler = t->eulerAngles();
        euler.z = engine::Random::Range(0.0f, 360.0f);
        t->SetEulerAngles(euler);
    }
    if (scaleMin > 0.0f && scaleMax > 0.0f) {
        const float s = engine::Random::Range(scaleMin, scaleMax);
        const engine::Vector3 current = t->localScale();
        // When multiplying, a placed scale of 2 and a roll of 1.5 give 3; otherwise the roll
        // replaces the scale.
        t->SetLocalScale(multiplyScale ? engine::Vector3(s * current.x, s * current.y, 1.0f)
                                       : engine::Vector3(s, s, 1.0f));
    }
}

void Effect::Play(engine::Vector3 position, Character::Direction direction, float scale, float timeScale,
                  float angle, float playDuration, int depth) {
    KeepTemplateDuration();
    engine::Transform* t = transform();
    t->SetPosition(position);
    if (direction == Character::Direction::Left) {
        // Mirroring negates x; the other way turns the object half round its y axis.
        if (isScaleFlip) {
            t->SetLocalScale({-scale, scale, 1.0f});
        } else {
            t->SetLocalScale({scale, scale, 1.0f});
            t->SetLocalEulerAngles({0.0f, 180.0f, angle});
        }
    } else {
        t->SetLocalScale({scale, scale, 1.0f});
        t->SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
    // A caller's duration holds for this play only; the template's value comes back otherwise.
    duration = playDuration > 0.0f ? playDuration : defaultDuration;
    for (engine::ParticleSystem* particle : particles)
        particle->main().simulationSpeed = timeScale;
    // Depth 10 with three particle systems gives orders 10, 11 and 12; 0 or less leaves the orders
    // as they are.
    if (depth > 0) {
        for (size_t i = 0; i < particles.size(); ++i)
            particles[i]->SetSortingOrder(depth + static_cast<int>(i));
    }
    // Comes last because it starts the timer from duration and multiplies the random scale onto
    // the one set above.
    Play();
}

void Effect::Complete() {
    if (isComplete)
        return;
    // Set before the object is hidden: hiding it triggers OnDisable, which calls Complete again
    // and must return at once.
    isComplete = true;
    StopCompletion();
    gameObject()->SetActive(false);
    // The action runs before the effect is handed back, while no one else can have taken it from
    // the pool.
    if (completeCallback_)
        completeCallback_();
    if (EffectManager::HasInstance())
        EffectManager::Instance()->Put(this);
}

// An effect switched off from outside ends the same way, so it still reaches its pool.
void Effect::OnDisable() {
    Complete();
}

void Effect::CompleteAfter(float seconds) {
    completeRoutine_ = StartRoutine(CompleteRoutine(seconds));
}

void Effect::CompleteWhenDone(std::function<bool()> stillPlaying) {
    completeRoutine_ = StartRoutine(WatchRoutine(std::move(stillPlaying)));
}

engine::Routine Effect::CompleteRoutine(float seconds) {
    co_await engine::Wait(seconds);
    // The handle is dropped first so that StopCompletion, called by Complete, does not stop the
    // very routine it is running in.
    completeRoutine_.Reset();
    Complete();
}

engine::Routine Effect::WatchRoutine(std::function<bool()> stillPlaying) {
    // At least one frame end passes before the first question, which gives the clip just started
    // time to count as playing.
    do {
        co_await Yielders::EndOfFrame();
    } while (stillPlaying());
    completeRoutine_.Reset();
    Complete();
}
