// The language menu's rows.
#pragma once

#include <string>

#include "base/Locale.h"

class LanguageList {
public:
    // One row: its position in the menu, its language and the language's own name.
    struct Data {
        int idx = 0;
        Locale locale = Locale::EN;
        std::string text;
    };
};
