// Music and sound effects: one looped music and one-shot effects from the sound resources, switched
// on and off from the options, every loaded clip cached (a missing one as none).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Singleton.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

class SoundManager : public engine::Singleton<SoundManager> {
public:
    using ClipLoader = std::function<std::shared_ptr<const engine::AudioClip>(const std::string& path)>;

    static constexpr const char* prePathBGM = "Sounds/BGM/";
    static constexpr const char* prePathEffect = "Sounds/Effect/";

    // The music and effects sources (scene values; made on the manager's object when none is given).
    engine::AudioSource* bgmSource = nullptr;
    engine::AudioSource* effectSource = nullptr;
    // The button click sound (scene value), a full resource path.
    std::string clickClipPath = "Sounds/Effect/Click";
    float bgmVolume = 1.0f;
    float effectVolume = 1.0f;
    bool bgmMute = false;
    bool effectMute = false;
    std::string currentBgmPath;
    // Finds the clip of a resource path (the engine's sound files by default).
    ClipLoader clipLoader = [](const std::string& path) { return engine::AudioClips::Load(path); };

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
    std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& path);

protected:
    void Awake() override;

private:
    void EnsureSources();

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> audioPooler;
};
