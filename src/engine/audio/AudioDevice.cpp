// The null sound device and the device holder.
#include "engine/audio/AudioDevice.h"

#include <algorithm>

namespace engine {

// Stands in for real output by recording play calls and keeping just enough state to answer
// queries: the current music's name and the voices that loop. The holder below keeps one device
// for the process, and SetDevice puts a null device there when given none.
void NullAudioDevice::PlayMusic(const AudioClip& clip, float volume, bool loop) {
    played_.push_back({clip.name, volume, loop, true});
    music_ = clip.name;
    musicVolume_ = volume;
}

int NullAudioDevice::PlayEffect(const AudioClip& clip, float volume, bool loop) {
    played_.push_back({clip.name, volume, loop, false});
    const int voice = nextVoice_++;
    // A one-shot gets a voice number too but is not kept, so IsEffectPlaying is false for it
    // straight away.
    if (loop)
        loopingVoices_.push_back(voice);
    return voice;
}

void NullAudioDevice::StopEffect(int voice) {
    std::erase(loopingVoices_, voice);
}

bool NullAudioDevice::IsEffectPlaying(int voice) const {
    return std::find(loopingVoices_.begin(), loopingVoices_.end(), voice) != loopingVoices_.end();
}

void NullAudioDevice::StopAll() {
    music_.clear();
    loopingVoices_.clear();
}

namespace {
std::unique_ptr<AudioDevice>& Holder() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<NullAudioDevice>();
    return device;
}
}  // namespace

AudioDevice& Audio::Device() {
    return *Holder();
}

// The caller takes over the old device, so a reference got earlier from Device() lasts only as
// long as the returned pointer is kept.
std::unique_ptr<AudioDevice> Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    std::unique_ptr<AudioDevice> previous = std::move(Holder());
    Holder() = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    return previous;
}

}  // namespace engine
