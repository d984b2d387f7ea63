// The period kinds of the tables' timed rules (recharges, resets, sale windows).
#pragma once

#include "base/EnumNames.h"

KESTRAVA_ENUM(TimeType, None = 0, Sec = 1, Minute = 2, Hour = 3, Daily = 4, Weekly = 5, Monthly = 6)
