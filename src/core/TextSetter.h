// Shows the localised text of a fixed key, in the current language's font.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class TextSetter : public engine::Component {
public:
    engine::ObjectRef<engine::Text> text;
    std::string key;
    bool updateFont = true;

    void UpdateText();
    // Every text setter on screen sets its text again (after a language change).
    static void UpdateAllTexts();

protected:
    void OnEnable() override;
};
