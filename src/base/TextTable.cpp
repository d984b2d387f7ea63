// The texts of the current language by key.
#include "base/TextTable.h"

namespace {

// Changed through SetInit alone; filling the table does not set it.
bool isInit = false;

}  // namespace

std::string TextTable::Get(std::string_view key) {
    if (key.empty())
        return {};
    const auto& data = Data();
    auto found = data.find(std::string(key));
    // An entry with an empty text counts as missing, so the key shows instead of a blank.
    if (found == data.end() || found->second.empty())
        return std::string(key);
    return found->second;
}

bool TextTable::IsInit() {
    return isInit;
}

void TextTable::SetInit(bool value) {
    isInit = value;
}

std::unordered_map<std::string, std::string>& TextTable::Data() {
    // Built on the first call, so it exists however early a caller asks.
    static std::unordered_map<std::string, std::string> data;
    return data;
}
