// Short sounds made from descriptions instead of sound files: voices of a waveform (sine, square,
// triangle, saw or noise) with a pitch sweep and an attack-release envelope, and music as a looping
// chord progression with a bass line. Rendered once to 16-bit mono PCM and kept as an in-memory WAV file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SoundVoice {
    enum class Wave { Sine, Square, Triangle, Saw, Noise };
    Wave wave = Wave::Sine;
    float fromHz = 440.0f;
    float toHz = 440.0f;  // the pitch sweeps from one to the other over the voice
    float start = 0.0f;   // seconds into the sound
    float seconds = 0.2f;
    float attack = 0.005f;
    float release = 0.1f;  // the fade at the end of the voice
    float volume = 0.5f;
};

struct SoundDescription {
    std::vector<SoundVoice> voices;
    bool loop = false;  // music: plays round and round

    float Length() const;
    // {"voices": [...]} or one voice's fields at the top; music as {"bpm", "beatsPerChord", "chords":
    // [["C4", "E4", "G4"], ...], "wave", "volume"}. None (with the reason) when a field is broken.
    static std::optional<SoundDescription> FromJson(const nlohmann::json& j, std::string& error);
    // Hz of a note name ("A4" is 440, "C#5", "Bb3"); none when it is not one.
    static std::optional<float> NoteHz(std::string_view note);
};

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;
    // The samples of the description (mono, kSampleRate per second), peaks held within 16 bits.
    static std::vector<std::int16_t> Render(const SoundDescription& description);
    // A complete WAV file (RIFF, PCM 16-bit mono) of the samples.
    static std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples);
};

}  // namespace engine
