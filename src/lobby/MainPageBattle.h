// The lobby's battle page (chapters, battle button, random-box slots).
#pragma once

#include "lobby/MainPage.h"

class MainPageBattle : public MainPage {};
