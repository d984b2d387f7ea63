// Tweens: values driven over time through getter and setter functions, with easing, delay, loops,
// completion and kill callbacks, sequences, and kill by target; one TweenEngine advances them each frame.
#pragma once

#include "engine/Easing.h"
#include "engine/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// How a looping tween starts its next loop: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

namespace detail {
class TweenCore;
class SequenceCore;
}  // namespace detail

// A weak handle to a tween. Every call is safe once the tween has died: queries answer false or zero
// and setters do nothing. Setters return the handle so calls can be chained.
class Tween {
public:
    Tween() = default;

    // Alive: neither completed nor killed (a tween waiting for its first frame or its delay is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // The length of one loop in seconds, without the delay.
    float Duration() const;
    const void* Target() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops < 0 repeats forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value becomes an offset added to the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Runs on unscaled (real) time instead of scaled game time; the UI uses this so it moves while paused.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // The key that TweenEngine::Kill(target) and IsTweening(target) look for.
    Tween& SetTarget(const void* target);
    // After every step that moved the value.
    Tween& OnUpdate(std::function<void()> callback);
    // When the last loop ends, or when killed with completion.
    Tween& OnComplete(std::function<void()> callback);
    // When the tween dies, by completion or by a kill.
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    // Kills the tween; with complete, first jumps to the end value and runs OnComplete.
    // A tween inside a sequence cannot be killed on its own (kill the sequence).
    void Kill(bool complete = false);

    bool operator==(const Tween& other) const;

protected:
    explicit Tween(std::weak_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> Lock() const { return core_.lock(); }

    std::weak_ptr<detail::TweenCore> core_;

    friend class TweenEngine;
    friend class Sequence;
};

// A timeline of tweens and callbacks that runs as one tween. Build it before its first frame: a sequence
// that has started, or a tween that is already running or nested elsewhere, is refused with a log line.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Adds the tween at the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Adds the tween at the start time of the item added last.
    Sequence& Join(const Tween& tween);
    // Adds the tween at the given time of the timeline (which grows when needed).
    Sequence& Insert(float atTime, const Tween& tween);
    // Lengthens the timeline by an empty interval.
    Sequence& AppendInterval(float seconds);
    // Runs the callback when the timeline reaches its end as it is now.
    Sequence& AppendCallback(std::function<void()> callback);
    // Runs the callback when the timeline reaches the given time.
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

private:
    explicit Sequence(std::weak_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    std::shared_ptr<detail::SequenceCore> LockSequence() const;
    Sequence& Add(float atTime, const Tween& tween);

    friend class TweenEngine;
};

// Owns and advances every tween. The world calls Tick once per frame; tweens created during a Tick start
// at the next Tick, and a tween killed during a Tick is not advanced again.
class TweenEngine {
public:
    // The easing a new tween gets unless it is given another.
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    TweenEngine();
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
             float duration);
    Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
             float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
             float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
             float duration);
    Sequence CreateSequence();
    // Runs the callback once after the delay (on scaled time unless told otherwise).
    Tween DelayedCall(float delay, std::function<void()> callback);

    // Advances every running tween by the scaled or the unscaled step, as each tween chose.
    void Tick(float scaledDt, float unscaledDt);

    // Kills every tween with this target (also a sequence holding a tween with it); answers how many.
    int Kill(const void* target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Tweens alive, running or waiting for their first Tick (nested ones count with their sequence).
    int ActiveCount() const;

private:
    Tween Register(std::shared_ptr<detail::TweenCore> core);
    std::vector<std::shared_ptr<detail::TweenCore>> AllLive() const;
    void Compact();

    std::vector<std::shared_ptr<detail::TweenCore>> running_;
    std::vector<std::shared_ptr<detail::TweenCore>> pending_;
    bool ticking_ = false;
};

}  // namespace engine
