// The area shapes of attack searches and hits (the `search_range_type` and `target_range_type` cells).
#pragma once

#include "base/EnumNames.h"

KESTRAVA_ENUM(RangeType, None = 0, Cross = 1, Square = 2, Corn = 3, Linear = 4, All = 5, Plus = 6, Plus_L = 7,
              Diamond = 8, Rectangle = 9)
