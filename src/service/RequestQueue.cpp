// Request queue.
#include "service/RequestQueue.h"

#include "engine/Log.h"

namespace service {

// Holds answers until Poll runs their callbacks on the polling call. Add works in any state, so
// answers filed before Start wait for it.
void RequestQueue::Start(ExceptionHandler handler) {
    if (running_)
        return;
    running_ = true;
    paused_ = false;
    handler_ = std::move(handler);
}

void RequestQueue::Poll() {
    if (!running_ || paused_)
        return;
    size_t count = waiting_.size();
    // The conditions are tested again each round because a callback may pause, stop or even
    // restart the queue, which empties it.
    for (size_t i = 0; i < count && running_ && !paused_ && !waiting_.empty(); ++i) {
        // Taken out before the callback runs, so Add or Stop inside it cannot touch this answer.
        Answer answer = std::move(waiting_.front());
        waiting_.pop_front();
        Deliver(answer);
    }
}

void RequestQueue::Deliver(Answer& answer) {
    if (!answer.callback)
        return;
    try {
        answer.callback(answer.result);
    } catch (const std::exception& e) {
        if (handler_) {
            handler_(e);
        } else {
            engine::Log::Exception("RequestQueue callback exception : {}", e.what());
        }
    }
}

void RequestQueue::Stop() {
    running_ = false;
    paused_ = false;
    waiting_.clear();
}

void RequestQueue::Add(Result answer, Callback callback) {
    waiting_.push_back({std::move(answer), std::move(callback)});
}

}  // namespace service
