// A pooled short-lived visual (hit, heal, merge, tile highlight, buff aura): placed, played and, when
// done, hidden and handed back to the pool it came from.
#pragma once

#include <functional>
#include <vector>

#include "battle/units/Character.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class ClipAnimation;
class ParticleSystem;
}  // namespace engine

class Effect : public engine::Component {
public:
    // The pool an instance was taken from, so it goes back to the same one.
    enum class Pool { None, General, Buff };

    engine::ClipAnimation* ani = nullptr;
    std::vector<engine::ParticleSystem*> particles;
    // Seconds the effect lasts when timed; a caller's duration replaces it for one play.
    float duration = 0.0f;
    // The template's own duration, kept from the first play on.
    float defaultDuration = 0.0f;
    bool randomRotate = false;
    float scaleMin = 0.0f, scaleMax = 0.0f;
    // Faces left by mirroring instead of turning.
    bool isScaleFlip = false;
    bool isComplete = false;
    Pool pool = Pool::None;

    virtual void SetSpeed(float /*speed*/) {}
    // Plays as placed.
    virtual void Play();
    // Places, sets up and plays; a duration above 0 holds for this play only.
    void Play(engine::Vector3 position, Character::Direction direction, float scale, float timeScale,
              float angle, float duration, int depth);
    // Ends the effect once: hidden, the completion action, back to its pool.
    virtual void Complete();
    void SetCompleteCallback(std::function<void()> action) { completeCallback_ = std::move(action); }

protected:
    void OnDisable() override;
    // Completes after the given seconds of game time.
    void CompleteAfter(float seconds);
    // Completes at the end of the first frame in which the predicate no longer holds.
    void CompleteWhenDone(std::function<bool()> stillPlaying);
    void StopCompletion();
    void KeepTemplateDuration();
    void ApplyRandomLook(bool multiplyScale);

private:
    engine::Routine CompleteRoutine(float seconds);
    engine::Routine WatchRoutine(std::function<bool()> stillPlaying);

    engine::RoutineHandle completeRoutine_;
    std::function<void()> completeCallback_;
    bool templateKept_ = false;
};
