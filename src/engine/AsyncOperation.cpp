// Completion of asynchronous loads and waiting for them inside routines.
#include "engine/AsyncOperation.h"

#include "engine/Log.h"
#include "engine/RoutineScheduler.h"

namespace engine {

// Finishes a load once and lets callbacks and routines wait for it. The state is shared between
// the loader and its AsyncOperation handles, and its done flag drives both kinds of waiting.
void AsyncState::Complete() {
    if (done)
        return;
    done = true;
    progress = 1.0f;
    // Moved out first, with done already set: a callback that calls OnCompleted runs its new
    // callback at once and leaves this loop's list alone.
    auto callbacks = std::move(completed);
    completed.clear();
    for (auto& cb : callbacks)
        cb();
}

void AsyncOperation::OnCompleted(std::function<void()> callback) const {
    if (!callback)
        return;
    if (isDone()) {
        callback();
        return;
    }
    state_->completed.push_back(std::move(callback));
}

void AsyncOperation::await_suspend(Routine::Handle h) const {
    RoutineEntry* entry = h.promise().entry;
    if (!entry) {
        Log::Error("A routine awaited outside the routine scheduler never resumes");
        return;
    }
    // The predicate holds its own reference, so the state outlives the awaited handle.
    auto state = state_;
    entry->scheduler->SuspendPredicate(
        h, entry, [state] { return state->done; }, true);
}

}  // namespace engine
