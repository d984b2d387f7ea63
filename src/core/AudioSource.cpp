// Sound sources and their plays.
#include "core/AudioSource.h"

namespace {
// Tracks each source's playing flag and a bounded history of plays, and forwards plays, stops and
// volume changes to one output shared by all sources, recording each play before the output check
// so history fills without one.
AudioOutput* output = nullptr;
}

void AudioSource::SetOutput(AudioOutput* value) {
    output = value;
}

void AudioSource::SetVolume(float value) {
    volumeValue = value;
    if (output)
        output->VolumeChanged(*this);
}

void AudioSource::Play() {
    if (!clip)
        return;
    playing = true;
    Record(*clip, false);
    if (output)
        output->Play(*this, *clip, false);
}

void AudioSource::Stop() {
    if (!playing)
        return;
    playing = false;
    if (output)
        output->Stop(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& once) {
    if (!once)
        return;
    Record(*once, true);
    if (output)
        output->Play(*this, *once, true);
}

void AudioSource::Record(const AudioClip& what, bool oneShot) {
    if (played.size() >= kHistoryLength)
        played.pop_front();
    // A one-shot is stored with loop false even when the source loops.
    played.push_back({what.path, oneShot, oneShot ? false : loop, volumeValue});
}
