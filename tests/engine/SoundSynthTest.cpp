// Synthesized sounds: descriptions read (notes, sweeps, chords), the rendered length, envelope and pitch,
// the WAV bytes, and a clip path resolving to a synthesized clip when it has no sound file.
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBook.h"
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Reads sound descriptions from JSON, renders them to 16-bit samples and measures the result
// instead of comparing it with stored audio. Parse turns a reader error into a test failure and
// then goes on with a default description. Pitch is judged by counting sign changes, loudness by
// the largest absolute sample. The last tests check the header bytes of a WAV made from three
// samples and look up clips by path.
SoundDescription Parse(const char* text) {
    std::string error;
    auto d = SoundDescription::FromJson(nlohmann::json::parse(text), error);
    EXPECT_TRUE(d) << error;
    return d.value_or(SoundDescription{});
}

// Counts sign changes between neighbouring samples in [from, to), cut off at the end of the
// vector. A sine crosses zero twice per cycle, so over equal spans the count follows the pitch.
// Zero counts as positive: 1, -1, 2 gives 2 crossings.
int ZeroCrossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to && i < s.size(); ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(SoundSynthTest, NoteNames) {
    const std::pair<const char*, float> cases[] = {
        {"A4", 440.0f}, {"A5", 880.0f}, {"C4", 261.63f}, {"Bb3", 233.08f}, {"F#4", 369.99f}};
    // The listed frequencies are rounded to two decimals, hence the tolerance.
    for (const auto& [name, hz] : cases)
        EXPECT_NEAR(*SoundDescription::NoteHz(name), hz, 0.05f) << name;
    for (const char* bad : {"H4", "A", "A44", "a4", ""})
        EXPECT_FALSE(SoundDescription::NoteHz(bad)) << bad;
}

TEST(SoundSynthTest, BrokenDescriptionsAreRefused) {
    // Each text is well-formed JSON, so parse() does not throw and the refusal has to come from
    // FromJson: unknown wave, unknown note, negative length, empty chord, empty voice list, and a
    // root that is not an object.
    for (const char* text : {R"({"wave": "organ"})", R"({"pitch": "Z9"})", R"({"seconds": -1})",
                             R"({"chords": [[]]})", R"({"voices": []})", R"([1, 2])"}) {
        std::string error;
        EXPECT_FALSE(SoundDescription::FromJson(nlohmann::json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SoundSynthTest, ASweepFallsInPitchAndFadesOut) {
    const SoundDescription d =
        Parse(R"({"wave": "sine", "pitch": [2000, 500], "seconds": 0.5, "release": 0.1})");
    const std::vector<std::int16_t> s = SoundSynth::Render(d);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(std::ceil(0.5f * SoundSynth::kSampleRate)));
    const std::size_t q = s.size() / 4;
    // Compares the first quarter with the last. If the glide were linear they would cover 2000 to
    // 1625 Hz and 875 to 500 Hz, averages about 2.6 times apart, so a factor of 2 leaves room.
    EXPECT_GT(ZeroCrossings(s, 0, q), 2 * ZeroCrossings(s, 3 * q, 4 * q));
    int peakStart = 0, peakEnd = 0;
    for (std::size_t i = 0; i < 500; ++i) {
        // The loud window starts a quarter of the way in, at 0.125 s; the quiet one runs backwards
        // from the last sample, inside the 0.1 s release. Widening to int lets even -32768 be
        // negated.
        peakStart = std::max(peakStart, std::abs(static_cast<int>(s[q + i])));
        peakEnd = std::max(peakEnd, std::abs(static_cast<int>(s[s.size() - 1 - i])));
    }
    EXPECT_GT(peakStart, 10000);
    EXPECT_LT(peakEnd, peakStart / 4);
}

TEST(SoundSynthTest, MusicIsALoopingChordProgression) {
    const SoundDescription d =
        Parse(R"({"bpm": 120, "beatsPerChord": 4, "chords": [["C4", "E4", "G4"], ["F3", "A3", "C4"]]})");
    // The JSON does not mention looping; a description with chords loops by default.
    EXPECT_TRUE(d.loop);
    EXPECT_NEAR(d.Length(), 4.0f, 0.01f);  // two bars of four beats at 120 bpm
    const std::vector<std::int16_t> s = SoundSynth::Render(d);
    int peak = 0;
    for (std::int16_t v : s)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    // 95 percent of full scale is 31128 in integer arithmetic, and the extra 1 allows for
    // rounding. The lower bound after it rules out near silence.
    EXPECT_LE(peak, 32767 * 95 / 100 + 1);  // held within 16 bits
    EXPECT_GT(peak, 3000);
}

TEST(SoundSynthTest, TheWavHeaderDescribesTheSamples) {
    const std::vector<std::uint8_t> wav = SoundSynth::Wav({1, -1, 2});
    // A 44-byte header and three samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    EXPECT_EQ(wav[40] | (wav[41] << 8), 6);  // data bytes
    // WAV fields are little-endian. Only the low two bytes of the four-byte sample rate are read,
    // so the constant is masked to match.
    EXPECT_EQ(wav[24] | (wav[25] << 8), SoundSynth::kSampleRate & 0xffff);
}

TEST(SoundSynthTest, TheGamesClipNamesResolveToSynthesizedClips) {
    for (const char* path : {"Sounds/Effect/Click", "Sounds/Effect/fx_hit", "Sounds/Effect/fx_stage_merge",
                             "Sounds/Effect/fx_levelup", "Sounds/Effect/fx_win", "Sounds/Effect/fx_lose",
                             "Sounds/BGM/Title", "Sounds/BGM/Battle"}) {
        // These paths count as synthesized only while no sound file exists for them, so adding a
        // recording for one makes the check below fail.
        const auto clip = AudioClips::Load(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_TRUE(clip->synthesized()) << path;
        EXPECT_GT(clip->seconds, 0.03f) << path;
    }
    EXPECT_EQ(AudioClips::Load("Sounds/Effect/no_such_clip"), nullptr);
}

}  // namespace
