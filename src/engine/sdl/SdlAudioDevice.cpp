// SDL_mixer playback; files that fail to load play nothing (logged once).
#include "engine/sdl/SdlAudioDevice.h"

#include "engine/Log.h"
#include "engine/Math.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

namespace engine {

namespace {
// Plays clips through SDL_mixer, loading each on its first use and keeping it by clip name until
// the device is destroyed. Music and effects have separate caches because the mixer uses different
// types for them. A failed load is stored as null, so later plays return early without another try
// or warning. Open is the only way to get a device, and the destructor undoes its steps in
// reverse.
int MixVolume(float v) {
    // Maps 0..1 to the mixer's 0..128; 0.5 gives 64, and values outside are clamped.
    return static_cast<int>(std::lround(Mathf::Clamp01(v) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("No sound: {}", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("No sound: {}", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice());
}

// Playback stops before the sounds are freed, and they are freed before the mixer closes.
SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [_, m] : music_)
        if (m)
            Mix_FreeMusic(static_cast<Mix_Music*>(m));
    for (auto& [_, c] : chunks_)
        if (c)
            Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::PlayMusic(const AudioClip& clip, float volume, bool loop) {
    auto it = music_.find(clip.name);
    if (it == music_.end()) {
        // A synthesized clip plays from its WAV bytes, which live as long as the clip cache.
        Mix_Music* m =
            clip.synthesized()
                ? Mix_LoadMUS_RW(SDL_RWFromConstMem(clip.wav->data(), static_cast<int>(clip.wav->size())), 1)
                : Mix_LoadMUS(clip.file.c_str());
        if (!m)
            Log::Warning("Sound {} cannot be played: {}", clip.name, Mix_GetError());
        it = music_.emplace(clip.name, m).first;
    }
    if (!it->second)
        return;
    Mix_VolumeMusic(MixVolume(volume));
    // The loop counts differ: here 1 plays the music once, while for an effect 0 means no repeats.
    Mix_PlayMusic(static_cast<Mix_Music*>(it->second), loop ? -1 : 1);
}

void SdlAudioDevice::StopMusic() {
    Mix_HaltMusic();
}
void SdlAudioDevice::SetMusicVolume(float volume) {
    Mix_VolumeMusic(MixVolume(volume));
}
bool SdlAudioDevice::IsMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

// Returns the mixer channel as the voice number, or -1 when the clip cannot load or no channel is
// free.
int SdlAudioDevice::PlayEffect(const AudioClip& clip, float volume, bool loop) {
    auto it = chunks_.find(clip.name);
    if (it == chunks_.end()) {
        Mix_Chunk* c =
            clip.synthesized()
                ? Mix_LoadWAV_RW(SDL_RWFromConstMem(clip.wav->data(), static_cast<int>(clip.wav->size())), 1)
                : Mix_LoadWAV(clip.file.c_str());
        if (!c)
            Log::Warning("Sound {} cannot be played: {}", clip.name, Mix_GetError());
        it = chunks_.emplace(clip.name, c).first;
    }
    if (!it->second)
        return -1;
    const int channel = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(it->second), loop ? -1 : 0);
    // The volume belongs to the channel, so it can be set only once the mixer has picked one.
    if (channel >= 0)
        Mix_Volume(channel, MixVolume(volume));
    return channel;
}

// The check matters because SDL_mixer takes channel -1 as all channels: passing on a failed
// PlayEffect result would silence every effect.
void SdlAudioDevice::StopEffect(int voice) {
    if (voice >= 0)
        Mix_HaltChannel(voice);
}
void SdlAudioDevice::SetEffectVolume(int voice, float volume) {
    if (voice >= 0)
        Mix_Volume(voice, MixVolume(volume));
}
bool SdlAudioDevice::IsEffectPlaying(int voice) const {
    return voice >= 0 && Mix_Playing(voice) != 0;
}
void SdlAudioDevice::StopAll() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
}

}  // namespace engine
