// Routines: C++20 coroutines started by a component and resumed by the world once per frame or after
// a wait, with the awaitable waits they can co_await.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class RoutineScheduler;
struct RoutineEntry;

// A resumable routine. Write it as a function returning Routine that uses co_await (and co_return);
// nothing runs until a component starts it (Component::StartRoutine), which runs it at once up to its
// first wait. Inside a routine, `co_await Other()` runs another routine inline and continues when it ends.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineEntry* entry = nullptr;         // the scheduler's record of the outermost routine
        std::coroutine_handle<> continuation;  // the routine that awaits this one inline, if any
        std::exception_ptr error;

        Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Awaiting a routine inside another one: the inner one runs inline, sharing the outer one's waits.
    struct InlineAwaiter {
        Handle child;
        ~InlineAwaiter();
        InlineAwaiter(Handle h) : child(h) {}
        InlineAwaiter(InlineAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
        bool await_ready() noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    InlineAwaiter operator co_await() && noexcept { return InlineAwaiter(std::exchange(handle_, {})); }
    // Hands the coroutine over (the scheduler owns it from then on).
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a handle and the scheduler share about one started routine.
struct RoutineState {
    bool ended = false;             // finished, failed or stopped (a stop counts at once)
    RoutineEntry* entry = nullptr;  // null once the scheduler dropped its record
    std::vector<std::shared_ptr<RoutineState>> waiters;  // routines that await this one's end
};

// A handle to a started routine, for stopping it or awaiting its end. Copies refer to the same routine;
// the handle stays valid (answering ended) after the routine and its world are gone.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    // A routine was started into this handle (it may have ended since).
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool IsRunning() const { return state_ && !state_->ended; }
    bool IsDone() const { return state_ && state_->ended; }
    void Reset() { state_.reset(); }
    const std::shared_ptr<RoutineState>& state() const { return state_; }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.state_ == b.state_; }

    // co_await handle: resumes when that routine ends (at once when it already has, or when empty).
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

// Waits for a number of seconds of scaled game time (stretches with timeScale; never ends at timeScale 0).
// A wait object holds no state, so one object may be shared by many routines. Resumes no earlier than the
// next frame, so Wait(0) resumes next frame.
class Wait {
public:
    explicit Wait(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Waits for a number of real (unscaled) seconds.
class WaitRealtime {
public:
    explicit WaitRealtime(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Resumes in the next frame's routine pass.
class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after rendering (from inside the end-of-frame pass: the next
// frame's end).
class EndOfFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first routine pass, from the next frame on, in which the predicate holds.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

// Resumes in the first routine pass, from the next frame on, in which the predicate no longer holds.
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

}  // namespace engine
