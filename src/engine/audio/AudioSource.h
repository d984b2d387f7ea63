// A sound player on an object: a clip by path on the music channel or an effect voice, with loop,
// volume, mute and one-shots. A clip that has no file plays nothing.
#pragma once

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string_view>

namespace engine {

class AudioSource : public Component {
public:
    enum class Channel { Effect = 0, Music = 1 };

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    // Sets the clip by resource path; false (clip none) when no file exists for it.
    bool SetClip(std::string_view path);
    Channel channel() const { return channel_; }
    void SetChannel(Channel channel) { channel_ = channel; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool v) { playOnAwake_ = v; }

    void Play();
    void Stop();
    // Plays a clip once on an effect voice, leaving the source's own clip alone.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    bool isPlaying() const;

protected:
    void Start() override;
    void OnDisable() override { Stop(); }

private:
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    std::shared_ptr<const AudioClip> clip_;
    Channel channel_ = Channel::Effect;
    bool loop_ = false;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playOnAwake_ = false;
    int voice_ = -1;
    bool musicStarted_ = false;
};

}  // namespace engine
