// Error handler.
#include "service/ErrorHandler.h"

namespace service {

// Swaps the list out first, so errors reported by the listener wait until the next Poll.
void ErrorHandler::Poll() {
    std::vector<Result> reported;
    reported.swap(reported_);
    if (!listener_)
        return;
    for (const auto& error : reported)
        listener_(error);
}

}  // namespace service
