// The sound output behind one interface: a music channel and effect voices. The window build plays
// through SDL_mixer; headless (and when no device opens) a recording null device stands in.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string name() const = 0;
    // Starts the clip on the music channel (replacing what plays there).
    virtual void PlayMusic(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;
    // Plays the clip on a free effect voice; answers the voice (-1 when none could play).
    virtual int PlayEffect(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void StopEffect(int voice) = 0;
    virtual void SetEffectVolume(int voice, float volume) = 0;
    virtual bool IsEffectPlaying(int voice) const = 0;
    virtual void StopAll() = 0;
};

// Records what would be played; music plays until stopped, effects end at once unless they loop.
class NullAudioDevice : public AudioDevice {
public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
        bool music;
    };

    std::string name() const override { return "null"; }
    void PlayMusic(const AudioClip& clip, float volume, bool loop) override;
    void StopMusic() override { music_.clear(); }
    void SetMusicVolume(float volume) override { musicVolume_ = volume; }
    bool IsMusicPlaying() const override { return !music_.empty(); }
    int PlayEffect(const AudioClip& clip, float volume, bool loop) override;
    void StopEffect(int voice) override;
    void SetEffectVolume(int, float) override {}
    bool IsEffectPlaying(int voice) const override;
    void StopAll() override;

    const std::vector<Played>& played() const { return played_; }
    const std::string& currentMusic() const { return music_; }
    float musicVolume() const { return musicVolume_; }

private:
    std::vector<Played> played_;
    std::string music_;
    float musicVolume_ = 1.0f;
    std::vector<int> loopingVoices_;
    int nextVoice_ = 0;
};

// The process's sound device (a null one until a backend installs another).
class Audio {
public:
    static AudioDevice& Device();
    // Installs a device (null: back to a fresh null device); answers the previous one.
    static std::unique_ptr<AudioDevice> SetDevice(std::unique_ptr<AudioDevice> device);
};

}  // namespace engine
