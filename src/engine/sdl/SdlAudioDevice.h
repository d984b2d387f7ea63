// Sound through SDL_mixer: music on the mixer's music channel, effects on its voices.
#pragma once

#include "engine/audio/AudioDevice.h"

#include <map>
#include <memory>

namespace engine {

class SdlAudioDevice : public AudioDevice {
public:
    // Null (logged) when no audio device opens; then the null device stays.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    std::string name() const override { return "sdl_mixer"; }
    void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;
    int PlayEffect(const AudioClip& clip, float volume, bool loop) override;
    void StopEffect(int voice) override;
    void SetEffectVolume(int voice, float volume) override;
    bool IsEffectPlaying(int voice) const override;
    void StopAll() override;

private:
    SdlAudioDevice() = default;
    std::map<std::string, void*> music_;   // Mix_Music*
    std::map<std::string, void*> chunks_;  // Mix_Chunk*
};

}  // namespace engine
