// The client's error handler: session errors the client noticed (another sign-in of the account,
// an expired session) are handed to the listener once, at the next poll of the main loop.
#pragma once

#include "service/Result.h"

#include <functional>
#include <vector>

namespace service {

class ErrorHandler {
public:
    using Listener = std::function<void(const Result&)>;

    void SetListener(Listener listener) { listener_ = std::move(listener); }
    // Called by the client when an answer tells of a lost session.
    void Report(const Result& error) { reported_.push_back(error); }
    // Hands every reported error to the listener (dropped when there is none).
    void Poll();
    size_t Pending() const { return reported_.size(); }

private:
    Listener listener_;
    std::vector<Result> reported_;
};

}  // namespace service
