// Sound players.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

// Plays one object's clip through the shared device and remembers what it started: musicStarted_
// for the music channel, voice_ for an effect. Stop and isPlaying go by those marks and not by
// channel_, so a channel changed during playback does not mislead them.
bool AudioSource::SetClip(std::string_view path) {
    clip_ = AudioClips::Load(path);
    return clip_ != nullptr;
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    if (channel_ == Channel::Music && musicStarted_)
        Audio::Device().SetMusicVolume(EffectiveVolume());
    else if (voice_ >= 0)
        Audio::Device().SetEffectVolume(voice_, EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Setting the same volume again sends the new effective volume, 0 when muted, to the sound
    // already playing.
    SetVolume(volume_);
}

void AudioSource::Start() {
    if (playOnAwake_)
        Play();
}

void AudioSource::Play() {
    if (!clip_)
        return;
    // voice_ holds a single number, so the old voice must be stopped before a new one overwrites
    // it.
    Stop();
    if (channel_ == Channel::Music) {
        Audio::Device().PlayMusic(*clip_, EffectiveVolume(), loop_);
        musicStarted_ = true;
    } else {
        voice_ = Audio::Device().PlayEffect(*clip_, EffectiveVolume(), loop_);
    }
}

void AudioSource::Stop() {
    if (musicStarted_) {
        Audio::Device().StopMusic();
        musicStarted_ = false;
    }
    if (voice_ >= 0) {
        Audio::Device().StopEffect(voice_);
        voice_ = -1;
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip || mute_)
        return;
    // The voice number is dropped, so Stop and SetVolume do not reach a one-shot. Volume 0.5 with
    // scale 0.5 plays at 0.25.
    Audio::Device().PlayEffect(*clip, volume_ * volumeScale, false);
}

bool AudioSource::isPlaying() const {
    if (musicStarted_)
        return Audio::Device().IsMusicPlaying();
    return voice_ >= 0 && Audio::Device().IsEffectPlaying(voice_);
}

}  // namespace engine
