// Reading sound descriptions.
#include "engine/audio/SoundBook.h"

#include "engine/Log.h"
#include "engine/Paths.h"

#include <algorithm>
#include <fstream>

namespace engine {

int SoundBook::AddFile(const nlohmann::json& document, std::string_view fileName) {
    if (!document.is_object()) {
        Log::Warning("Sounds: {} is not a JSON object", fileName);
        return 1;
    }
    std::vector<std::string> folders;
    for (const auto& f : document.value("folders", nlohmann::json::array()))
        if (f.is_string())
            folders.push_back(f.get<std::string>());
    if (folders.empty())
        folders.push_back("");
    int broken = 0;
    const nlohmann::json sounds = document.value("sounds", nlohmann::json::object());
    for (const auto& [name, entry] : sounds.items()) {
        std::string error;
        auto description = SoundDescription::FromJson(entry, error);
        if (!description) {
            Log::Warning("Sounds: {}: \"{}\" is broken ({}); it plays nothing", fileName, name, error);
            ++broken;
            continue;
        }
        for (const std::string& folder : folders)
            sounds_.insert_or_assign(folder + name, *description);
    }
    return broken;
}

const SoundDescription* SoundBook::Find(std::string_view path) const {
    auto it = sounds_.find(path);
    return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> SoundBook::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, _] : sounds_)
        names.push_back(name);
    return names;
}

SoundBook SoundBook::Load(const std::filesystem::path& contentDir) {
    SoundBook book;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "audio", ec))
        if (entry.path().extension() == ".json")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        if (document.is_discarded()) {
            Log::Warning("Sounds: {} is not valid JSON; its clips play nothing", file.string());
            continue;
        }
        book.AddFile(document, file.filename().string());
    }
    return book;
}

const SoundBook& SoundBook::Current() {
    static std::filesystem::path loadedFrom;
    static SoundBook book;
    static bool loaded = false;
    if (!loaded || loadedFrom != Paths::ContentDir()) {
        loadedFrom = Paths::ContentDir();
        book = Load(loadedFrom);
        loaded = true;
    }
    return book;
}

}  // namespace engine
