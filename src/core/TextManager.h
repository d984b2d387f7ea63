// The text table of the current language: text keys resolved to the texts shown to the player.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Singleton.h"

class TextManager : public engine::Singleton<TextManager> {
public:
    // The text of a key: the empty text for an empty key, the key itself when it has no text.
    static std::string Get(std::string_view key);

    // The dictionary is filled.
    static bool IsInit();
    static void SetInit(bool value);

    // Key -> text of the current language, shared by every instance.
    static std::unordered_map<std::string, std::string>& TextData();
};
