// The lobby screen; its existence means the lobby is shown.
#pragma once

#include "engine/Singleton.h"

class MainManager : public engine::Singleton<MainManager> {};
