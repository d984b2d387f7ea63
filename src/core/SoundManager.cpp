// Music and sound effects.
#include "core/SoundManager.h"

#include "core/OptionManager.h"

// Plays one looped track and one-shot effects through two sources, with clips cached by full path.
// Awake applies the options, and without an option manager both sounds are switched off. The
// playing and switching methods call EnsureSources first, so they also work before Awake. The mute
// setters take true for sound on and store the opposite in the mute flags.
void SoundManager::Awake() {
    Singleton::Awake();
    EnsureSources();
    OptionManager* options = OptionManager::Instance();
    SetBgmMute(options && options->Get(OptionManager::Type::BGM));
    SetEffectMute(options && options->Get(OptionManager::Type::EFFECT));
}

void SoundManager::EnsureSources() {
    if (!bgmSource) {
        bgmSource = gameObject()->AddComponent<engine::AudioSource>();
        bgmSource->SetChannel(engine::AudioSource::Channel::Music);
    }
    if (!effectSource) {
        effectSource = gameObject()->AddComponent<engine::AudioSource>();
        effectSource->SetChannel(engine::AudioSource::Channel::Effect);
    }
}

void SoundManager::PlayBGM(const std::string& path, bool force) {
    EnsureSources();
    if (!force && path == currentBgmPath)
        return;
    // Stored before the mute check, so a track requested while music is off can start once it is
    // switched on.
    currentBgmPath = path;
    if (bgmMute || bgmSource->volume() == 0.0f)
        return;
    auto clip = GetAudioClip(prePathBGM + path);
    if (!clip)
        return;
    bgmSource->SetClip(clip);
    bgmSource->SetLoop(true);
    bgmSource->Play();
}

void SoundManager::PlayEffect(const std::string& path) {
    EnsureSources();
    if (effectMute || effectSource->volume() == 0.0f)
        return;
    if (auto clip = GetAudioClip(prePathEffect + path))
        effectSource->PlayOneShot(clip);
}

void SoundManager::PlayClick() {
    EnsureSources();
    if (effectMute || effectSource->volume() == 0.0f)
        return;
    // The click path is already complete, so no effect prefix is added.
    if (auto clip = GetAudioClip(clickClipPath))
        effectSource->PlayOneShot(clip);
}

void SoundManager::SetBgmMute(bool on) {
    EnsureSources();
    bgmMute = !on;
    bgmSource->SetVolume(on ? bgmVolume : 0.0f);
    // The flag and volume must be set first, or PlayBGM would return as muted. It is forced
    // because the path equals the current one and would otherwise be skipped.
    if (on && !currentBgmPath.empty())
        PlayBGM(currentBgmPath, true);
}

void SoundManager::SetEffectMute(bool on) {
    EnsureSources();
    effectMute = !on;
    // Switching effects on only restores the volume; effects skipped while muted are not replayed.
    effectSource->SetVolume(on ? effectVolume : 0.0f);
}

std::shared_ptr<const engine::AudioClip> SoundManager::GetAudioClip(const std::string& path) {
    if (auto found = audioPooler.find(path); found != audioPooler.end())
        return found->second;
    // An unset loader also caches none for the path, so the loader must be in place before the
    // first request.
    auto clip = clipLoader ? clipLoader(path) : nullptr;
    audioPooler.emplace(path, clip);
    return clip;
}
