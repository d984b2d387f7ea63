// The player tables' clock.
#include "data/player/PlayerClock.h"

namespace {

// Holds one replaceable time source in a function-local static, so it exists at first use, even
// during static initialisation.
std::function<engine::DateTime()>& Source() {
    static std::function<engine::DateTime()> source;
    return source;
}

}  // namespace

engine::DateTime PlayerClock::Now() {
    if (Source())
        return Source()();
    return engine::DateTime::Now();
}

void PlayerClock::SetSource(std::function<engine::DateTime()> source) {
    Source() = std::move(source);
}
