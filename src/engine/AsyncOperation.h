// A load that completes in a later frame (templates, scenes): progress, done, completion callbacks, and
// co_await support inside routines.
#pragma once

#include "engine/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

struct AsyncState {
    bool done = false;
    bool valid = true;  // false when the request named nothing that exists
    float progress = 0.0f;
    bool allowActivation = true;
    int requestFrame = 0;
    std::vector<std::function<void()>> completed;

    // Marks the load done and runs its completion callbacks once.
    void Complete();
};

class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<AsyncState> state) : state_(std::move(state)) {}

    bool isDone() const { return !state_ || state_->done; }
    bool isValid() const { return state_ && state_->valid; }
    float progress() const { return state_ ? state_->progress : 1.0f; }
    // A scene load stops at progress 0.9 while activation is not allowed.
    bool allowSceneActivation() const { return !state_ || state_->allowActivation; }
    void SetAllowSceneActivation(bool allow) {
        if (state_)
            state_->allowActivation = allow;
    }
    // Runs the callback when the load completes (at once when it already has).
    void OnCompleted(std::function<void()> callback) const;

    // co_await operation: resumes in the routine pass of the frame in which the load completed.
    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

protected:
    std::shared_ptr<AsyncState> state_;
};

}  // namespace engine
