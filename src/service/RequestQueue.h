// The request queue: answers of queued calls wait here and their callbacks run, in the order the
// calls were made, when the main loop polls it.
#pragma once

#include "service/Result.h"

#include <deque>
#include <exception>
#include <functional>
#include <string>

namespace service {

using Callback = std::function<void(const Result&)>;

class RequestQueue {
public:
    using ExceptionHandler = std::function<void(const std::exception&)>;

    // Starts the queue; a second start while it runs changes nothing. A callback that throws is
    // handed to the handler (by default written to the debug log) and the poll goes on.
    void Start(ExceptionHandler handler = {});
    bool IsRunning() const { return running_; }
    // Runs the callbacks of every answer that was waiting when the poll began (answers added by
    // those callbacks wait for the next poll). Nothing while stopped or paused.
    void Poll();
    void Pause() { paused_ = true; }
    void Resume() { paused_ = false; }
    bool IsPaused() const { return paused_; }
    // Stops the queue and forgets the waiting callbacks (the calls themselves were already made).
    void Stop();

    // Files the answer of a call made now; its callback runs at a later poll.
    void Add(Result answer, Callback callback);
    size_t Waiting() const { return waiting_.size(); }

private:
    struct Answer {
        Result result;
        Callback callback;
    };

    void Deliver(Answer& answer);

    std::deque<Answer> waiting_;
    ExceptionHandler handler_;
    bool running_ = false;
    bool paused_ = false;
};

}  // namespace service
