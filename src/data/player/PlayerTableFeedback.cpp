// The installed player-table feedback.
#include "data/player/PlayerTableFeedback.h"

namespace {
// The pointer is not owned, so call Set with null or another object before the installed one is
// destroyed.
PlayerTableFeedback* installed = nullptr;
}

PlayerTableFeedback& PlayerTableFeedback::Current() {
    static PlayerTableFeedback silent;
    return installed != nullptr ? *installed : silent;
}

void PlayerTableFeedback::Set(PlayerTableFeedback* feedback) {
    installed = feedback;
}
