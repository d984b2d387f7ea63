// Sound: clips without files answer none and play nothing; sources drive the device's music channel
// and effect voices with loop, volume and mute.
#include "engine/Paths.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using namespace testing_support;

namespace {

// Checks sound sources against a device that records what it is asked to play. Each test gets its
// own content folder with two tiny clip files and a fresh NullAudioDevice, handed to Audio, while
// the fixture keeps a plain pointer to look inside it. Sources load clips by name, without
// extension, and the tests compare their own state with the device's record.
class AudioTest : public WorldTest {
protected:
    void SetUp() override {
        previousContent = Paths::ContentDir();
        // The process id in the name keeps test processes running side by side out of each other's
        // folder.
        dir = std::filesystem::temp_directory_path() / ("kestrava_audio_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sounds" / "Sound");
        // Four bytes are enough, as these tests need the file to be found and never listen to its
        // sound.
        std::ofstream(dir / "sounds" / "Sound" / "click.wav") << "RIFF";
        std::ofstream(dir / "sounds" / "Sound" / "lobby.ogg") << "OggS";
        Paths::SetContentDir(dir);
        auto device = std::make_unique<NullAudioDevice>();
        // The pointer is taken before the move, which leaves the unique_ptr empty. Audio owns the
        // device from then on, so the pointer must not be used after TearDown replaces it.
        null = device.get();
        Audio::SetDevice(std::move(device));
    }
    void TearDown() override {
        Audio::SetDevice(nullptr);
        Paths::SetContentDir(previousContent);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, previousContent;
    NullAudioDevice* null = nullptr;
};

TEST_F(AudioTest, MissingClipsAnswerNoneAndPlayNothing) {
    EXPECT_EQ(AudioClips::Load("Sound/none"), nullptr);
    // A name that climbs out of the sounds folder answers none, just like an unknown one.
    EXPECT_EQ(AudioClips::Load("../etc/passwd"), nullptr);
    auto* source = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    EXPECT_FALSE(source->SetClip("Sound/none"));
    // Playing without a clip is allowed and does nothing.
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(null->played().empty());
}

TEST_F(AudioTest, MusicLoopsUntilStoppedEffectsAreOneShots) {
    auto* music = GameObject::Create("Bgm")->AddComponent<AudioSource>();
    music->SetChannel(AudioSource::Channel::Music);
    music->SetLoop(true);
    ASSERT_TRUE(music->SetClip("Sound/lobby"));
    music->SetVolume(0.5f);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(null->currentMusic(), "Sound/lobby");
    music->SetMute(true);
    // Mute reaches the music already playing, without another Play, and overrides the volume of
    // 0.5.
    EXPECT_FLOAT_EQ(null->musicVolume(), 0.0f);
    music->Stop();
    EXPECT_FALSE(music->isPlaying());

    auto* sfx = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    sfx->PlayOneShot(AudioClips::Load("Sound/click"), 0.5f);
    // The record holds both starts, the music and then the effect; stopping the music does not
    // take its entry away.
    ASSERT_EQ(null->played().size(), 2u);
    EXPECT_FALSE(null->played().back().music);
    // The 0.5 is the one-shot's own argument, as no volume was set on this source.
    EXPECT_FLOAT_EQ(null->played().back().volume, 0.5f);
}

}  // namespace
