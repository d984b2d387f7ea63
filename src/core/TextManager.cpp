// The text table of the current language.
#include "core/TextManager.h"

namespace {
bool isInit = false;
}

std::string TextManager::Get(std::string_view key) {
    if (key.empty())
        return {};
    const auto& data = TextData();
    auto found = data.find(std::string(key));
    if (found == data.end() || found->second.empty())
        return std::string(key);
    return found->second;
}

bool TextManager::IsInit() {
    return isInit;
}

void TextManager::SetInit(bool value) {
    isInit = value;
}

std::unordered_map<std::string, std::string>& TextManager::TextData() {
    static std::unordered_map<std::string, std::string> data;
    return data;
}
