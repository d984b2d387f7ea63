// Sound clips by resource path ("Sounds/BGM/Title"), found as content/sounds/<path>.ogg, .wav or .mp3,
// else synthesized from the path's description in content/audio; a path with neither answers none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;  // the resource path
    std::filesystem::path file;
    // A synthesized clip: a whole WAV file in memory (empty for a clip from a file).
    std::shared_ptr<const std::vector<std::uint8_t>> wav;
    float seconds = 0.0f;  // length of a synthesized clip
    bool synthesized() const { return wav && !wav->empty(); }
};

class AudioClips {
public:
    // The clip at the path, or null when no sound file exists for it (or the path leaves the folder).
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
};

}  // namespace engine
