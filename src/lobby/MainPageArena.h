// The lobby's arena page: a page of the bottom menu with the base behaviour and nothing more yet.
#pragma once

#include "lobby/MainPage.h"

class MainPageArena : public MainPage {};
