// The game's languages, as stored under "LOCALE" and chosen in the language menu.
#pragma once

#include "base/EnumNames.h"

KESTRAVA_ENUM(Locale, EN = 0, KOR = 1, JP = 2, TW = 3, PT = 4, NA = 5, EU = 6)
