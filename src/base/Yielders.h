// Shared waits for routines: one wait object per distinct number of seconds, so a routine that waits
// every second allocates nothing after its first wait.
#pragma once

#include "engine/Routine.h"

class Yielders {
public:
    static constexpr float second = 1.0f;

    // The shared wait of exactly that many seconds of game time (keyed by the float's exact value),
    // created on its first request and kept for the whole run.
    static const engine::Wait& Get(float seconds);
    // Get(1).
    static const engine::Wait& Get1Sec();
    // The shared end-of-frame wait.
    static const engine::EndOfFrame& EndOfFrame();
};
