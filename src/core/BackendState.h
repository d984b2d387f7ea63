// The steps of the start-up that brings the game from the title to loaded player data; COMPLETE means the
// player's data is loaded. The backend's state machine runs them; the core reads where it stands.
#pragma once

#include "base/EnumNames.h"

KESTRAVA_ENUM(BackendState, NONE = 0, INIT = 1, LOGIN = 2, LOGIN_COMPLETE = 3, SERVER_STATE = 4, CHART = 5,
              DATA = 6, COMPLETE = 7)
