// The window build's sound device plays synthesized clips from their in-memory WAV: an effect on a
// voice and a music loop. Runs on SDL's silent audio driver, so it needs no sound card.
#include "engine/audio/AudioClip.h"
#include "engine/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;

namespace {

TEST(SdlAudioTest, SynthesizedClipsPlayAsEffectAndMusic) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto device = SdlAudioDevice::Open();
    if (!device)
        GTEST_SKIP() << "no audio device opens";
    const auto hit = AudioClips::Load("Sounds/Effect/fx_hit");
    const auto music = AudioClips::Load("Sounds/BGM/Title");
    ASSERT_TRUE(hit && hit->synthesized());
    ASSERT_TRUE(music && music->synthesized());
    const int voice = device->PlayEffect(*hit, 0.5f, false);
    EXPECT_GE(voice, 0);
    device->PlayMusic(*music, 0.5f, true);
    EXPECT_TRUE(device->IsMusicPlaying());
    device->StopAll();
    EXPECT_FALSE(device->IsMusicPlaying());
}

}  // namespace
