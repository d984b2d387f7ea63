// Sound file look-up.
#include "engine/audio/AudioClip.h"

#include "engine/Paths.h"
#include "engine/audio/SoundBook.h"

#include <map>

namespace engine {

// Resolves a clip path to one shared clip: from the cache, else from a sound file, else by
// synthesizing its description. Rooted paths and those holding ".." or a backslash are refused
// first, because the path is joined to the content folder below. A found clip stays cached for the
// life of the process; a miss is not cached, so a later call searches again.
std::shared_ptr<const AudioClip> AudioClips::Load(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos ||
        path.find('\\') != std::string_view::npos)
        return nullptr;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    if (auto it = cache.find(path); it != cache.end())
        return it->second;
    std::error_code ec;
    // The order decides between files of the same name: .ogg wins over .wav, and .wav over .mp3.
    for (const char* ext : {".ogg", ".wav", ".mp3"}) {
        const auto file = Paths::ContentDir() / "sounds" / (std::string(path) + ext);
        if (std::filesystem::is_regular_file(file, ec)) {
            auto clip = std::make_shared<const AudioClip>(AudioClip{std::string(path), file, nullptr, 0.0f});
            cache.emplace(std::string(path), clip);
            return clip;
        }
    }
    if (const SoundDescription* description = SoundBook::Current().Find(path)) {
        AudioClip made{std::string(path), {}, nullptr, description->Length()};
        made.wav = std::make_shared<const std::vector<std::uint8_t>>(
            SoundSynth::Wav(SoundSynth::Render(*description)));
        auto clip = std::make_shared<const AudioClip>(std::move(made));
        cache.emplace(std::string(path), clip);
        return clip;
    }
    return nullptr;
}

}  // namespace engine
