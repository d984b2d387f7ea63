// The title screen's manager; its existence means the title is shown.
#pragma once

#include "core/Locale.h"
#include "engine/Singleton.h"

class TitleManager : public engine::Singleton<TitleManager> {
public:
    void SetLocale(Locale locale);
};
