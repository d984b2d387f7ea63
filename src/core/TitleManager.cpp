// The title screen.
#include "core/TitleManager.h"

void TitleManager::SetLocale(Locale) {}
