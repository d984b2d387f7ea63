// Music and sound effects.
#include "core/SoundManager.h"

#include "core/OptionManager.h"
#include "engine/Paths.h"

void SoundManager::Awake() {
    Singleton::Awake();
    OptionManager* options = OptionManager::Instance();
    SetBgmMute(options && options->Get(OptionManager::Type::BGM));
    SetEffectMute(options && options->Get(OptionManager::Type::EFFECT));
}

void SoundManager::PlayBGM(const std::string& path, bool force) {
    if (!force && path == currentBgmPath)
        return;
    currentBgmPath = path;
    if (bgmMute || bgmSource.volume() == 0.0f)
        return;
    auto clip = GetAudioClip(prePathBGM + path);
    if (!clip)
        return;
    bgmSource.clip = clip;
    bgmSource.loop = true;
    bgmSource.Play();
}

void SoundManager::PlayEffect(const std::string& path) {
    if (effectMute || effectSource.volume() == 0.0f)
        return;
    if (auto clip = GetAudioClip(prePathEffect + path))
        effectSource.PlayOneShot(clip);
}

void SoundManager::PlayClick() {
    if (effectMute || effectSource.volume() == 0.0f)
        return;
    if (auto clip = GetAudioClip(clickClipPath))
        effectSource.PlayOneShot(clip);
}

void SoundManager::SetBgmMute(bool on) {
    bgmMute = !on;
    bgmSource.SetVolume(on ? bgmVolume : 0.0f);
    if (on && !currentBgmPath.empty())
        PlayBGM(currentBgmPath, true);
}

void SoundManager::SetEffectMute(bool on) {
    effectMute = !on;
    effectSource.SetVolume(on ? effectVolume : 0.0f);
}

std::shared_ptr<const AudioClip> SoundManager::GetAudioClip(const std::string& path) {
    if (auto found = audioPooler.find(path); found != audioPooler.end())
        return found->second;
    auto clip = clipLoader ? clipLoader(path) : nullptr;
    audioPooler.emplace(path, clip);
    return clip;
}

std::shared_ptr<const AudioClip> SoundManager::LoadClipFile(const std::string& path) {
    const std::string prefix = "Sounds/";
    if (path.rfind(prefix, 0) != 0 || path.find("..") != std::string::npos)
        return nullptr;
    const std::filesystem::path base = engine::Paths::ContentDir() / "sounds" / path.substr(prefix.size());
    for (const char* extension : {".ogg", ".wav", ".mp3"}) {
        std::filesystem::path file = base;
        file += extension;
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            return std::make_shared<const AudioClip>(AudioClip{path, file});
        }
    }
    return nullptr;
}
