// Routine ownership, inline awaiting and the awaitable waits (they hand the routine to its scheduler).
#include "engine/Routine.h"

#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

namespace engine {
namespace {
// Ties coroutines to the scheduler that resumes them. A wait looks up the entry in the suspending
// coroutine's promise and passes the coroutine and its condition to that entry's scheduler.
// Without an entry nothing is scheduled, so the coroutine stays suspended.
RoutineEntry* EntryOf(Routine::Handle h) {
    RoutineEntry* entry = h.promise().entry;
    if (!entry)
        Log::Error("A routine awaited outside the routine scheduler never resumes");
    return entry;
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_)
        handle_.destroy();
}

// The awaiter lives in the awaiting coroutine's frame and owns the child, so destroying an outer
// routine also frees the inner ones it is waiting in.
Routine::InlineAwaiter::~InlineAwaiter() {
    if (child)
        child.destroy();
}

std::coroutine_handle<> Routine::InlineAwaiter::await_suspend(Handle parent) noexcept {
    // Sharing the parent's entry lets a wait at any depth suspend the whole started routine.
    // Returning the child runs it at once, and its final awaiter goes back to the parent through
    // continuation.
    child.promise().entry = parent.promise().entry;
    child.promise().continuation = parent;
    return child;
}

void Routine::InlineAwaiter::await_resume() {
    // An inner routine's exception comes out at the parent's co_await. An empty Routine gets here
    // without a child.
    if (child && child.promise().error)
        std::rethrow_exception(child.promise().error);
}

void RoutineHandle::await_suspend(Routine::Handle h) const {
    if (auto* e = EntryOf(h))
        e->scheduler->SuspendOnRoutine(h, e, state_);
}

void Wait::await_suspend(Routine::Handle h) const {
    if (auto* e = EntryOf(h))
        e->scheduler->SuspendTimed(h, e, RoutineWaitKind::ScaledTime, seconds_);
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    if (auto* e = EntryOf(h))
        e->scheduler->SuspendTimed(h, e, RoutineWaitKind::RealTime, seconds_);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    if (auto* e = EntryOf(h))
        e->scheduler->Suspend(h, e, RoutineWaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    if (auto* e = EntryOf(h))
        e->scheduler->Suspend(h, e, RoutineWaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    if (auto* e = EntryOf(h))
        e->scheduler->SuspendPredicate(h, e, predicate_, true);
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    if (auto* e = EntryOf(h))
        e->scheduler->SuspendPredicate(h, e, predicate_, false);
}

}  // namespace engine
