// The title screen's manager; its existence means the title is shown.
#pragma once

#include "engine/Singleton.h"

class TitleManager : public engine::Singleton<TitleManager> {};
