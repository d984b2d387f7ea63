// Sound clips by resource path ("Sound/BGM/lobby"), found as content/sounds/<path>.ogg, .wav or .mp3;
// a path with no file answers none.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
    std::string name;  // the resource path
    std::filesystem::path file;
};

class AudioClips {
public:
    // The clip at the path, or null when no sound file exists for it (or the path leaves the folder).
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
};

}  // namespace engine
