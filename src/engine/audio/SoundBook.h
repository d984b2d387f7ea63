// Every sound description of content/audio, by clip path: one JSON file per folder of clips,
// {"folders": ["Sounds/Effect/"], "sounds": {name: description}}. Read once; a broken description is
// logged with its name and left out (that clip then plays nothing).
#pragma once

#include "engine/audio/SoundSynth.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SoundBook {
public:
    // The book of the content folder (read on first use, again after the content folder changes).
    static const SoundBook& Current();
    static SoundBook Load(const std::filesystem::path& contentDir);
    // Adds one file's descriptions; answers how many were broken.
    int AddFile(const nlohmann::json& document, std::string_view fileName);

    const SoundDescription* Find(std::string_view path) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, SoundDescription, std::less<>> sounds_;
};

}  // namespace engine
