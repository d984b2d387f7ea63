// Music and sound effects: one looped music and one-shot effects from the sound resources, switched
// on and off from the options, every loaded clip cached (a missing one as none).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/AudioSource.h"
#include "engine/Singleton.h"

class SoundManager : public engine::Singleton<SoundManager> {
public:
    using ClipLoader = std::function<std::shared_ptr<const AudioClip>(const std::string& path)>;

    static constexpr const char* prePathBGM = "Sounds/BGM/";
    static constexpr const char* prePathEffect = "Sounds/Effect/";

    AudioSource bgmSource;
    AudioSource effectSource;
    // The button click sound (scene value), a full resource path.
    std::string clickClipPath = "Sounds/Effect/Click";
    float bgmVolume = 1.0f;
    float effectVolume = 1.0f;
    bool bgmMute = false;
    bool effectMute = false;
    std::string currentBgmPath;
    // Finds the clip of a resource path (the sound files under the content folder by default).
    ClipLoader clipLoader = &LoadClipFile;

    // Plays "Sounds/BGM/" + path looped; the same path again goes on unless forced. With music off the
    // path is kept and played when music is switched on.
    void PlayBGM(const std::string& path, bool force = false);
    // Plays "Sounds/Effect/" + path once, unless effects are off.
    void PlayEffect(const std::string& path);
    // Plays the click sound once on the effects source, unless effects are off.
    void PlayClick();
    // true switches the music on.
    void SetBgmMute(bool on);
    // true switches the effects on.
    void SetEffectMute(bool on);
    // The cached clip of a full resource path; the first request loads it, and a missing clip is
    // cached as none and never looked for again.
    std::shared_ptr<const AudioClip> GetAudioClip(const std::string& path);

    // The file of a resource path: "Sounds/BGM/Title" is content/sounds/BGM/Title with the first
    // extension found of .ogg, .wav and .mp3; none when there is no such file.
    static std::shared_ptr<const AudioClip> LoadClipFile(const std::string& path);

protected:
    void Awake() override;

private:
    std::map<std::string, std::shared_ptr<const AudioClip>> audioPooler;
};
