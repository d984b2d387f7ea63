// The texts of the current language by key, shared by every layer: the text manager fills it, and any
// code resolves a key through Get.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class TextTable {
public:
    // The text of a key: the empty text for an empty key, the key itself when it has no text.
    static std::string Get(std::string_view key);

    // The table is filled.
    static bool IsInit();
    static void SetInit(bool value);

    // Key -> text of the current language.
    static std::unordered_map<std::string, std::string>& Data();
};
