// The installed event-table feedback.
#include "data/player/EventTableFeedback.h"

namespace {
EventTableFeedback* installed = nullptr;
}

EventTableFeedback& EventTableFeedback::Current() {
    // Built on the first call and kept from then on, so callers get a valid reference even before
    // Set.
    static EventTableFeedback silent;
    return installed != nullptr ? *installed : silent;
}

void EventTableFeedback::Set(EventTableFeedback* feedback) {
    installed = feedback;
}
