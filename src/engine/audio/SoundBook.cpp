// Reading sound descriptions.
#include "engine/audio/SoundBook.h"

#include "engine/DescriptionFiles.h"
#include "engine/Log.h"

namespace engine {

// Builds a map from full clip path to parsed description. Load passes the files of the audio
// folder to AddFile, which stores each sound under every folder its file names, and Find and Names
// read the result. A broken entry costs only itself: it is logged and counted, and the rest of the
// file still loads.
int SoundBook::AddFile(const nlohmann::json& document, std::string_view fileName) {
    if (!document.is_object()) {
        Log::Warning("Sounds: {} is not a JSON object", fileName);
        return 1;
    }
    const std::vector<std::string> folders = DescriptionFiles::Folders(document);
    int broken = 0;
    // Kept in a named variable because items() only refers to the object it walks.
    const nlohmann::json sounds = document.value("sounds", nlohmann::json::object());
    for (const auto& [name, entry] : sounds.items()) {
        std::string error;
        auto description = SoundDescription::FromJson(entry, error);
        if (!description) {
            Log::Warning("Sounds: {}: \"{}\" is broken ({}); it plays nothing", fileName, name, error);
            ++broken;
            continue;
        }
        // The strings are joined as they are: "Sounds/Effect/" and "Click" make
        // "Sounds/Effect/Click". A path met again replaces the earlier description.
        for (const std::string& folder : folders)
            sounds_.insert_or_assign(folder + name, *description);
    }
    return broken;
}

// The pointer leads into the map, so it must not outlive the book.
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
    DescriptionFiles::ForEach(
        contentDir / "audio", "Sounds",
        [&book](const nlohmann::json& document, const std::string& file) { book.AddFile(document, file); });
    return book;
}

const SoundBook& SoundBook::Current() {
    return DescriptionFiles::Current<SoundBook>(&SoundBook::Load);
}

}  // namespace engine
