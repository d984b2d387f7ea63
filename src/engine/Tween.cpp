// Tween timelines: value tweens, delayed calls and sequences, advanced by the tween engine.
#include "engine/Tween.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace detail {

// Every callback is copied before it runs, so the callback may replace or clear itself safely.
inline void Run(const std::function<void()>& callback) {
    // Calling an empty std::function throws std::bad_function_call, so a callback that was not set
    // ends here.
    if (!callback)
        return;
    auto copy = callback;
    copy();
}

// State and clock shared by value tweens, delayed calls and sequences. A top-level tween is driven
// by Advance, which keeps delayElapsed, loop and position and ends in Finish. A nested one is
// driven by its sequence through GotoLocal, which works out loop and position afresh from a single
// time and keeps only `local`.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    Ease ease = TweenEngine::kDefaultEase;
    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool ignoreTimeScale = false;
    const void* target = nullptr;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    bool killed = false;
    bool finished = false;
    bool paused = false;
    bool started = false;
    bool registered = false;  // moved into the engine's running list
    bool nested = false;      // owned by a sequence
    bool killReported = false;
    // Weak, because the parent's entry already holds the child strongly; a shared_ptr here would
    // form a ring that never frees itself.
    std::weak_ptr<TweenCore> parent;

    // A top-level tween's place: time waited, loop index and position inside the loop.
    float delayElapsed = 0.0f;
    int64_t loop = 0;
    float position = 0.0f;
    // A nested tween's place on its sequence's timeline, measured from its insertion time.
    float local = 0.0f;
    bool completeReported = false;

    bool Dead() const {
        if (killed || finished)
            return true;
        if (!nested)
            return false;
        // Killing a sequence does not visit its children. They count as dead as soon as an
        // ancestor is dead or freed, which this walk up the parents finds.
        auto p = parent.lock();
        return !p || p->Dead();
    }
    // Endless gives -1, while 0 and 1 both give 1, so callers can test `n > 0` for a tween that
    // ends.
    int LoopCount() const { return loops < 0 ? -1 : std::max(loops, 1); }
    // Length of one loop; a sequence that has not started yet measures its timeline as it stands.
    virtual float LoopLength() const { return duration; }
    // Time taken on a sequence's timeline (a tween looping forever plays one loop there).
    float Span() const {
        // Delay 0.5, loop length 2 and 3 loops take 6.5 seconds. LoopLength is used instead of
        // duration because a sequence that has not started still has a duration of 0.
        return delay + LoopLength() * static_cast<float>(loops < 0 ? 1 : std::max(loops, 1));
    }

    virtual bool HasTarget(const void* key) const { return target == key; }
    // Shows the state before the first loop (only once started).
    virtual void RenderStart() = 0;
    // Shows loop `loopIndex` at `pos` seconds into it; `end` marks the final state.
    virtual void RenderAt(int64_t loopIndex, float pos, bool end, bool fire) = 0;
    // A new forward pass of the enclosing sequence: callbacks may run again.
    virtual void ResetPass() { completeReported = false; }

    void EnsureStarted() {
        if (started)
            return;
        // Set before Startup, so a getter that comes back into this tween cannot start it twice.
        started = true;
        Startup();
    }

    // Top level: waits out the delay, then moves on by dt and runs the callbacks.
    void Advance(float dt) {
        // Time left over from the delay goes into the first step, so the start does not slip to a
        // frame boundary. With delay 0.5, 0.4 already waited and dt 0.25, the sum is 0.65 and the
        // tween begins 0.15 in.
        if (delayElapsed < delay) {
            delayElapsed += dt;
            if (delayElapsed < delay)
                return;
            dt = delayElapsed - delay;
            delayElapsed = delay;
        }
        EnsureStarted();
        bool done = Step(dt);
        RenderAt(loop, position, done, true);
        // The setter, or a callback inside a sequence, may kill this tween while it renders.
        if (Dead())
            return;
        Run(onUpdate);
        // Asked again because onUpdate can kill the tween too, and a killed tween must not also
        // finish.
        if (done && !Dead())
            Finish();
    }

    // Top level: jumps to the end of the last loop (of the current loop when looping forever).
    void GotoEnd() {
        delayElapsed = delay;
        // Must come before duration is read below: a sequence fixes its duration in Startup, and a
        // value tween reads its start value there.
        EnsureStarted();
        int n = LoopCount();
        // The last loop decides where a yoyo lands: 2 loops give index 1, which runs backwards, so
        // the jump ends on the start value.
        if (n > 0)
            loop = n - 1;
        position = duration;
        RenderAt(loop, position, true, true);
    }

    void Finish() {
        // Set before onComplete runs, so the tween is already dead to that callback: a Kill from
        // inside it returns at once.
        finished = true;
        Run(onComplete);
        Die();
    }

    void Die() {
        // Finish and Kill both end here; the flag keeps onKill to one run.
        if (killReported)
            return;
        killReported = true;
        auto callback = std::move(onKill);
        // Dropping the callbacks releases what they captured, although the core may stay in the
        // engine's list until the next Compact. This can happen while onUpdate itself is running,
        // which is where the copy made by Run matters.
        onUpdate = nullptr;
        onComplete = nullptr;
        Run(callback);
    }

    void Kill(bool complete) {
        if (Dead())
            return;
        if (complete) {
            GotoEnd();
            // Rendering the end runs the setter and, in a sequence, the callbacks still due; one
            // of them may have killed the tween already.
            if (!Dead())
                Finish();
            return;
        }
        killed = true;
        Die();
    }

    // Nested: shows the tween at `at` seconds from its insertion time on the sequence's timeline.
    void GotoLocal(float at, bool backward, bool fire) {
        // Recorded even when nothing is shown below, because MoveTo compares it to tell whether
        // this child has moved.
        local = at;
        float inner = at - delay;
        // Back at or before the end of the delay the start state applies. A tween that never
        // started has changed nothing and has no start value to restore.
        if (backward && inner <= 0.0f) {
            if (started)
                RenderStart();
            return;
        }
        if (inner < 0.0f)
            return;
        EnsureStarted();
        int n = loops < 0 ? 1 : std::max(loops, 1);
        // Begins with the answer for the end of the last loop, which also serves a zero duration,
        // and replaces it only when the time falls inside a loop.
        int64_t loopIndex = n - 1;
        float pos = duration;
        bool end = true;
        if (duration > 0.0f && inner < duration * static_cast<float>(n)) {
            // Duration 2, 3 loops and inner 4.5 give index 2 and pos 0.5. The min keeps a quotient
            // rounded up just before the end from naming a loop past the last.
            loopIndex = std::min<int64_t>(static_cast<int64_t>(inner / duration), n - 1);
            pos = std::max(0.0f, inner - static_cast<float>(loopIndex) * duration);
            end = false;
        }
        RenderAt(loopIndex, pos, end, fire);
        if (Dead() || !fire)
            return;
        Run(onUpdate);
        // A silent move returned above without marking completion, so a later move that fires can
        // still report it.
        if (end && !completeReported && !Dead()) {
            completeReported = true;
            Run(onComplete);
        }
    }

protected:
    virtual void Startup() {}

private:
    // Moves the top-level place on by dt; true when the last loop has ended.
    bool Step(float dt) {
        int n = LoopCount();
        // A tween without length ends on its first step, even one set to loop forever; the
        // divisions below need a positive duration.
        if (duration <= 0.0f) {
            loop = n > 0 ? n - 1 : 0;
            position = 0.0f;
            return true;
        }
        position += dt;
        if (position >= duration) {
            // One long step may cross several loops: duration 2, position 1.5 and dt 5 give 6.5,
            // so rest is 0.5 and loop grows by 3. The quotient is rounded, not truncated, because
            // float error can leave it just under a whole number.
            float rest = std::fmod(position, duration);
            loop += static_cast<int64_t>(std::llround((position - rest) / duration));
            position = rest;
        }
        // Pulls the place back to the end of the last loop: with 3 loops, loop 3 at 0 becomes loop
        // 2 at the full duration. Otherwise the start of a loop that does not exist would be
        // shown.
        if (n > 0 && loop >= n) {
            loop = n - 1;
            position = duration;
            return true;
        }
        return false;
    }
};

namespace {

Vector2 Plus(Vector2 a, Vector2 b) {
    return a + b;
}
Vector3 Plus(Vector3 a, Vector3 b) {
    return a + b;
}
float Plus(float a, float b) {
    return a + b;
}
Color Plus(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

float Interpolate(float a, float b, float t) {
    return a + (b - a) * t;
}
Vector2 Interpolate(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
Vector3 Interpolate(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
Color Interpolate(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// Drives one value between start_ and end_; T needs a Plus and an Interpolate overload above. What
// it shows depends on loopIndex and pos alone, not on the previous render, so a sequence can jump
// it to any time.
template <typename T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float seconds)
        : getter_(std::move(getter)), setter_(std::move(setter)), endInput_(endValue) {
        duration = std::max(0.0f, seconds);
    }

    void RenderStart() override { Set(start_); }

    void RenderAt(int64_t loopIndex, float pos, bool, bool) override {
        // The position is mirrored before easing, so the way back retraces the same curve.
        // Duration 2, loop 1 and pos 0.5 give t = 0.75.
        bool backwards = loopType == LoopType::Yoyo && (loopIndex % 2) != 0;
        float t = 1.0f;
        if (duration > 0.0f)
            t = (backwards ? duration - pos : pos) / duration;
        else if (backwards)
            t = 0.0f;
        // The ends are set exactly, not through the float interpolation.
        if (t >= 1.0f)
            Set(end_);
        else if (t <= 0.0f)
            Set(start_);
        else
            Set(Interpolate(start_, end_, Easing::Evaluate(ease, t)));
    }

protected:
    void Startup() override {
        // Read at the first step after the delay, so changes made to the value until then count,
        // and read once, so every restart returns to the same start. A relative input of 5 on a
        // start of 3 ends at 8.
        start_ = getter_ ? getter_() : T{};
        end_ = relative ? Plus(start_, endInput_) : endInput_;
    }

private:
    void Set(T value) {
        if (setter_)
            setter_(value);
    }

    std::function<T()> getter_;
    std::function<void(T)> setter_;
    // Kept as passed in, because `relative` may still be switched until Startup works out end_.
    T endInput_;
    T start_{};
    T end_{};
};

// A tween with no value: a delayed call is one of these with its action as OnComplete.
class EmptyTween final : public TweenCore {
public:
    void RenderStart() override {}
    void RenderAt(int64_t, float, bool, bool) override {}
};

}  // namespace

// Plays entries along one timeline. RenderAt turns loop index and position into moves, and MoveTo
// carries the entries from curPos_ to the new time. Unlike a value tween it depends on where it
// was before: curLoop_ and curPos_ decide the direction and which loops must still be played out.
// Entries are added only before the start, so references to them hold while callbacks run.
class SequenceCore final : public TweenCore {
public:
    // Holds either a tween or a callback; a null `tween` marks a callback. `fired` serves
    // callbacks alone, as a tween has its own completeReported.
    struct Entry {
        float at = 0.0f;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    std::vector<Entry> entries;
    float explicitEnd = 0.0f;  // end set by intervals, callbacks and insert times
    float lastStart = 0.0f;    // start time of the item added last (Join places there)

    SequenceCore() { ease = Ease::Linear; }

    float LiveLength() const {
        float end = explicitEnd;
        // Measured afresh on each call, since a child's delay, loops or own timeline can change
        // after it was added. An explicitEnd of 1 and a child at 2 spanning 1.5 give 3.5.
        for (const auto& e : entries) {
            if (e.tween)
                end = std::max(end, e.at + e.tween->Span());
        }
        return end;
    }
    float LoopLength() const override { return started ? duration : LiveLength(); }

    bool HasTarget(const void* key) const override {
        if (target == key)
            return true;
        for (const auto& e : entries) {
            if (e.tween && e.tween->HasTarget(key))
                return true;
        }
        return false;
    }

    void ResetPass() override {
        TweenCore::ResetPass();
        for (auto& e : entries) {
            e.fired = false;
            if (e.tween)
                e.tween->ResetPass();
        }
    }

    void RenderStart() override {
        // Walks backwards so that, when two children drive the same property, the one added first
        // writes last and its start value remains.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            if (it->tween && it->tween->started)
                it->tween->GotoLocal(0.0f, true, false);
        }
        curLoop_ = 0;
        curPos_ = 0.0f;
        ResetPass();
    }

    void RenderAt(int64_t loopIndex, float pos, bool, bool fire) override {
        // Without length all entries sit at 0, so one move there plays them, whatever the loop
        // index.
        if (duration <= 0.0f) {
            MoveTo(0.0f, fire);
            return;
        }
        if (loopIndex < curLoop_) {
            // Only an enclosing yoyo plays a nested sequence backwards through its loops: show the right
            // values, run no callbacks.
            curLoop_ = loopIndex;
            MoveTo(TimelinePos(loopIndex, pos), false);
            return;
        }
        // Plays each loop being left to its end, so a long step skips no callback. A yoyo of
        // length 2 going from loop 0 to loop 2 at 0.3 moves to 2, then to 0, then to 0.3.
        while (curLoop_ < loopIndex) {
            MoveTo(TimelinePos(curLoop_, duration), fire);
            if (Dead())
                return;
            // Taken before RenderStart, which zeroes curLoop_; adding 1 afterwards would give 1
            // every time and never reach loop 2.
            int64_t next = curLoop_ + 1;
            // Restart rewinds the children and clears their marks. A yoyo already stands where its
            // next loop begins, and only even loops, which run forward, need the marks cleared.
            if (loopType == LoopType::Restart)
                RenderStart();
            else if (next % 2 == 0)
                ResetPass();
            curLoop_ = next;
        }
        MoveTo(TimelinePos(loopIndex, pos), fire);
    }

protected:
    void Startup() override { duration = LiveLength(); }

private:
    float TimelinePos(int64_t loopIndex, float pos) const {
        return loopType == LoopType::Yoyo && (loopIndex % 2) != 0 ? duration - pos : pos;
    }

    void MoveTo(float to, bool fire) {
        // Equal counts as forward, so the first move, from 0 to 0, plays the entries placed at 0.
        bool forward = to >= curPos_;
        curPos_ = to;
        if (forward) {
            for (size_t i = 0; i < entries.size(); ++i) {
                Entry& e = entries[i];
                if (!e.tween) {
                    if (e.fired || e.at > to)
                        continue;
                    // Marked in a silent move too, so a callback passed that way does not run
                    // later in the same pass.
                    e.fired = true;
                    if (fire)
                        Run(e.callback);
                    if (Dead())
                        return;
                    continue;
                }
                float at = to - e.at;
                if (at < 0.0f)
                    continue;
                TweenCore& child = *e.tween;
                float span = child.Span();
                float clamped = std::min(at, span);
                // A child resting at its end is left alone, so it does not keep overwriting what
                // others set. The last condition brings back a child whose completion is still
                // due: one with a span of 0 has local and clamped at 0 on every pass, and after
                // ResetPass nothing else would complete it again.
                if (!child.started || clamped != child.local ||
                    (clamped >= span && !child.completeReported)) {
                    child.GotoLocal(clamped, false, fire);
                    if (Dead())
                        return;
                }
            }
            return;
        }
        // Reverse order for the same reason as in RenderStart. Callback entries are passed over,
        // so they do not run on the way back.
        for (size_t i = entries.size(); i-- > 0;) {
            Entry& e = entries[i];
            if (!e.tween || !e.tween->started)
                continue;
            TweenCore& child = *e.tween;
            // For a child at 1 with span 2, moving back to 2.5 gives 1.5, and moving to 0.5 gives
            // 0, its start state.
            float clamped = std::clamp(to - e.at, 0.0f, child.Span());
            if (clamped != child.local) {
                child.GotoLocal(clamped, true, fire);
                if (Dead())
                    return;
            }
        }
    }

    int64_t curLoop_ = 0;
    float curPos_ = 0.0f;
};

}  // namespace detail

using detail::SequenceCore;
using detail::TweenCore;

// ---- Tween handle ----

bool Tween::IsActive() const {
    auto core = Lock();
    // Locking alone is not enough: the engine holds a dead core until Compact removes it.
    return core && !core->Dead();
}

bool Tween::IsPlaying() const {
    auto core = Lock();
    return core && !core->Dead() && !core->paused;
}

float Tween::Duration() const {
    auto core = Lock();
    return core ? core->LoopLength() : 0.0f;
}

const void* Tween::Target() const {
    auto core = Lock();
    return core ? core->target : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto core = Lock())
        core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (auto core = Lock())
        core->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto core = Lock()) {
        core->loops = loops;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // Read only in Startup, so a change after the tween has started has no effect.
    if (auto core = Lock())
        core->relative = relative;
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (auto core = Lock())
        core->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto core = Lock())
        core->target = target;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // Die has already cleared the callbacks; a new one would not run and would only keep its
    // captures alive.
    if (auto core = Lock(); core && !core->Dead())
        core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto core = Lock(); core && !core->Dead())
        core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto core = Lock(); core && !core->Dead())
        core->onKill = std::move(callback);
    return *this;
}

void Tween::Pause() {
    // Tick tests this before Advance, so a paused tween's delay stands still too. A tween that
    // pauses itself from its own callback still finishes the current step.
    if (auto core = Lock())
        core->paused = true;
}

void Tween::Play() {
    if (auto core = Lock())
        core->paused = false;
}

void Tween::Kill(bool complete) {
    auto core = Lock();
    if (!core)
        return;
    if (core->nested) {
        Log::Warning("A tween inside a sequence cannot be killed on its own; kill the sequence");
        return;
    }
    // The core counts as dead at once but stays in the engine's list until a later Compact.
    core->Kill(complete);
}

bool Tween::operator==(const Tween& other) const {
    // Compares ownership instead of locked pointers, so handles to different tweens stay different
    // after both are freed. Two empty handles are equal.
    return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

// ---- Sequence handle ----

std::shared_ptr<SequenceCore> Sequence::LockSequence() const {
    // The cast holds because CreateSequence, the source of non-empty Sequence handles, always
    // makes a SequenceCore.
    return std::static_pointer_cast<SequenceCore>(Lock());
}

Sequence& Sequence::Append(const Tween& tween) {
    auto seq = LockSequence();
    // The start time is fixed here: tweens of 2 and 1 seconds land at 0 and 2, and lengthening the
    // first afterwards does not move the second.
    return seq ? Add(seq->LiveLength(), tween) : *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto seq = LockSequence();
    return seq ? Add(seq->lastStart, tween) : *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    return Add(std::max(0.0f, atTime), tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto seq = LockSequence();
    if (!seq || seq->registered || seq->started)
        return *this;
    float at = seq->LiveLength();
    // A Join after an interval lands at the start of the gap. Length 2 and an interval of 0.5 give
    // lastStart 2 and explicitEnd 2.5, where the next Append goes.
    seq->lastStart = at;
    seq->explicitEnd = at + std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto seq = LockSequence();
    return seq ? InsertCallback(seq->LiveLength(), std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    auto seq = LockSequence();
    if (!seq || seq->Dead() || seq->registered || seq->started) {
        Log::Warning("A callback cannot be added to a sequence that has started or died");
        return *this;
    }
    atTime = std::max(0.0f, atTime);
    seq->entries.push_back({atTime, nullptr, std::move(callback), false});
    seq->lastStart = atTime;
    // The timeline must reach the callback for it to run: one at 3 on a timeline of 2 makes the
    // length 3.
    seq->explicitEnd = std::max(seq->explicitEnd, atTime);
    return *this;
}

Sequence& Sequence::Add(float atTime, const Tween& tween) {
    auto seq = LockSequence();
    auto child = tween.Lock();
    if (!seq || !child || seq->Dead() || child->Dead() || seq->registered || seq->started) {
        Log::Warning("A tween cannot be added to a sequence that has started or died, nor can a dead one");
        return *this;
    }
    bool cycle = false;
    // Climbs from this sequence through its ancestors. Adding one of them, or the sequence itself,
    // would close a ring in which Span and Dead recurse without end. The cast is valid because a
    // parent is set only below, to a sequence.
    for (auto p = seq; p && !cycle; p = std::static_pointer_cast<SequenceCore>(p->parent.lock())) {
        cycle = p == child;
    }
    if (child->registered || child->nested || child->started || cycle) {
        Log::Warning("A tween that is running or already in a sequence cannot be added to a sequence");
        return *this;
    }
    if (child->loops < 0)
        Log::Warning("A tween looping forever plays one loop inside a sequence");
    // The child still sits in pending_; this flag makes the next Tick drop it there, leaving the
    // sequence's entry as its owner.
    child->nested = true;
    child->parent = seq;
    seq->entries.push_back({atTime, child, nullptr, false});
    seq->lastStart = atTime;
    return *this;
}

// ---- Engine ----

TweenEngine::TweenEngine() = default;
TweenEngine::~TweenEngine() = default;

Tween TweenEngine::Register(std::shared_ptr<TweenCore> core) {
    Tween handle{core};
    pending_.push_back(std::move(core));
    return handle;
}

Tween TweenEngine::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration) {
    return Register(std::make_shared<detail::ValueTween<float>>(std::move(getter), std::move(setter),
                                                                endValue, duration));
}

Tween TweenEngine::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                      float duration) {
    return Register(std::make_shared<detail::ValueTween<Vector2>>(std::move(getter), std::move(setter),
                                                                  endValue, duration));
}

Tween TweenEngine::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float duration) {
    return Register(std::make_shared<detail::ValueTween<Vector3>>(std::move(getter), std::move(setter),
                                                                  endValue, duration));
}

Tween TweenEngine::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                      float duration) {
    return Register(std::make_shared<detail::ValueTween<Color>>(std::move(getter), std::move(setter),
                                                                endValue, duration));
}

Sequence TweenEngine::CreateSequence() {
    auto core = std::make_shared<SequenceCore>();
    Sequence handle{std::weak_ptr<TweenCore>(core)};
    pending_.push_back(std::move(core));
    return handle;
}

Tween TweenEngine::DelayedCall(float delay, std::function<void()> callback) {
    // Its duration stays 0, so Step reports the end in the same Tick in which the delay runs out,
    // and Finish runs the action.
    auto core = std::make_shared<detail::EmptyTween>();
    core->delay = std::max(0.0f, delay);
    core->onComplete = std::move(callback);
    return Register(std::move(core));
}

void TweenEngine::Tick(float scaledDt, float unscaledDt) {
    // A callback that calls Tick would otherwise advance the same list from inside its own walk.
    if (ticking_)
        return;
    ticking_ = true;
    std::vector<std::shared_ptr<TweenCore>> starting;
    starting.swap(pending_);
    for (auto& core : starting) {
        if (core->nested || core->Dead())
            continue;
        core->registered = true;
        running_.push_back(std::move(core));
    }
    // New tweens go to pending_ meanwhile, so this list does not grow while it is walked.
    for (size_t i = 0; i < running_.size(); ++i) {
        std::shared_ptr<TweenCore> core = running_[i];
        // Tested as each turn comes, so a tween killed or paused by one earlier in the list is
        // skipped in this same Tick.
        if (core->Dead() || core->paused)
            continue;
        core->Advance(core->ignoreTimeScale ? unscaledDt : scaledDt);
    }
    // Must be cleared first, as Compact does nothing while it is set.
    ticking_ = false;
    Compact();
}

std::vector<std::shared_ptr<TweenCore>> TweenEngine::AllLive() const {
    // A snapshot of strong references, so callers can kill while they walk it, even when callbacks
    // add tweens to the engine's lists.
    std::vector<std::shared_ptr<TweenCore>> live;
    for (const auto* list : {&running_, &pending_}) {
        for (const auto& core : *list) {
            if (!core->nested && !core->Dead())
                live.push_back(core);
        }
    }
    return live;
}

void TweenEngine::Compact() {
    // Erasing would shift the elements under Tick's index, so kills made from callbacks leave the
    // removal to the end of the Tick.
    if (ticking_)
        return;
    auto dead = [](const std::shared_ptr<TweenCore>& core) { return core->Dead(); };
    std::erase_if(running_, dead);
    std::erase_if(pending_, dead);
}

int TweenEngine::Kill(const void* target, bool complete) {
    int count = 0;
    for (auto& core : AllLive()) {
        // A callback of an earlier kill may have killed this one, which is then not counted. A
        // null target matches every tween that was given none.
        if (core->Dead() || !core->HasTarget(target))
            continue;
        core->Kill(complete);
        ++count;
    }
    Compact();
    return count;
}

void TweenEngine::KillAll(bool complete) {
    // Tweens created by the callbacks that run here are not in the snapshot and survive.
    for (auto& core : AllLive())
        core->Kill(complete);
    Compact();
}

bool TweenEngine::IsTweening(const void* target) const {
    for (const auto& core : AllLive()) {
        if (core->HasTarget(target))
            return true;
    }
    return false;
}

int TweenEngine::ActiveCount() const {
    return static_cast<int>(AllLive().size());
}

}  // namespace engine
