// Which profile a release runs on after the version check: a release newer than the service's version
// is a build under review and moves to the test profile, once; on the test profile it goes on.
#pragma once

#include "core/GameManager.h"

namespace ReviewProfile {

// Whether the check moves the game to the test profile and starts again (`compared` is 1 when the
// app is newer than the service's version, 0 when the same, -1 when older).
inline bool SwitchesToTest(bool release, GameManager::ServerType current, int compared) {
    return release && compared == 1 && current != GameManager::ServerType::Test;
}

}  // namespace ReviewProfile
