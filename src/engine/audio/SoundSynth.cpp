// Sound synthesis from descriptions.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Turns a JSON description into a playable WAV image in three steps. FromJson reads it into a flat
// list of voices, with a chord progression expanded into ordinary voices, so Render needs no
// notion of music. Render mixes the voices into one float buffer and scales it to 16 bits, and Wav
// puts a header in front. Range checks happen while reading, and Render relies on them.
constexpr float kTau = 6.2831853f;

std::optional<SoundVoice::Wave> WaveNamed(const std::string& name) {
    static const std::array<std::pair<const char*, SoundVoice::Wave>, 5> names{{
        {"sine", SoundVoice::Wave::Sine},
        {"square", SoundVoice::Wave::Square},
        {"triangle", SoundVoice::Wave::Triangle},
        {"saw", SoundVoice::Wave::Saw},
        {"noise", SoundVoice::Wave::Noise},
    }};
    for (const auto& [n, w] : names)
        if (name == n)
            return w;
    return std::nullopt;
}

// A number is taken as Hz and a string as a note name; anything else gives none, which the callers
// report as an error.
std::optional<float> Pitch(const nlohmann::json& value) {
    if (value.is_number())
        return value.get<float>();
    if (value.is_string())
        return SoundDescription::NoteHz(value.get<std::string>());
    return std::nullopt;
}

// Fields left out keep the defaults already in v. A field of the wrong type makes value() throw,
// which FromJson catches.
bool ReadVoice(const nlohmann::json& j, SoundVoice& v, std::string& error) {
    if (!j.is_object()) {
        error = "a voice is not an object";
        return false;
    }
    if (j.contains("wave")) {
        const auto wave = j["wave"].is_string() ? WaveNamed(j["wave"].get<std::string>()) : std::nullopt;
        if (!wave) {
            error = "unknown wave " + j["wave"].dump();
            return false;
        }
        v.wave = *wave;
    }
    if (j.contains("pitch")) {
        const nlohmann::json& p = j["pitch"];
        // A pair sweeps, so [880, 440] falls an octave; [440] or a plain 440 holds steady. An
        // empty array is passed on whole, and Pitch rejects it.
        const auto from = Pitch(p.is_array() && !p.empty() ? p[0] : p);
        const auto to = Pitch(p.is_array() && p.size() > 1 ? p[1] : (p.is_array() && !p.empty() ? p[0] : p));
        if (!from || !to) {
            error = "pitch: not Hz or a note " + p.dump();
            return false;
        }
        v.fromHz = *from;
        v.toHz = *to;
    }
    v.start = j.value("start", v.start);
    v.seconds = j.value("seconds", v.seconds);
    v.attack = j.value("attack", v.attack);
    // Read after seconds because the default depends on it: a voice of 0.05 s fades over 0.05 s,
    // not the usual 0.1 s.
    v.release = j.value("release", std::min(v.release, v.seconds));
    v.volume = j.value("volume", v.volume);
    // Render divides by seconds, so zero must not get through. A pitch of 0 Hz is allowed.
    if (v.seconds <= 0.0f || v.seconds > 30.0f || v.start < 0.0f || v.fromHz < 0.0f || v.toHz < 0.0f) {
        error = "a voice's time or pitch is out of range";
        return false;
    }
    return true;
}

// A looping progression: each chord held for its beats, a bass note on every beat.
bool ReadMusic(const nlohmann::json& j, SoundDescription& d, std::string& error) {
    const float bpm = j.value("bpm", 90.0f);
    const float beats = j.value("beatsPerChord", 4.0f);
    // The floor of 20 bpm keeps the division away from zero and a beat at 3 s or less; 90 bpm
    // gives about 0.67 s.
    const float beat = 60.0f / std::max(20.0f, bpm);
    const float volume = j.value("volume", 0.3f);
    const std::string waveName = j.value("wave", std::string("triangle"));
    const auto wave = WaveNamed(waveName);
    if (!wave) {
        error = "unknown wave " + waveName;
        return false;
    }
    float at = 0.0f;
    // The caller has checked that the key exists, which indexing a const JSON object requires.
    for (const auto& chord : j["chords"]) {
        if (!chord.is_array() || chord.empty()) {
            error = "a chord is not a list of notes";
            return false;
        }
        std::vector<float> notes;
        for (const auto& n : chord) {
            const auto hz = Pitch(n);
            if (!hz) {
                error = "not a note: " + n.dump();
                return false;
            }
            notes.push_back(*hz);
        }
        // The chord's volume is shared among its notes, so 0.3 over three notes is 0.1 each and a
        // fuller chord does not get louder. The values follow the field order of SoundVoice.
        for (float hz : notes)
            d.voices.push_back({*wave, hz, hz, at, beat * beats, 0.04f, beat * 0.8f,
                                volume / static_cast<float>(notes.size())});
        // The bass sounds an octave below the chord's first note, so the order of notes matters. A
        // fractional beat gets no bass note: 2.5 beats give two.
        for (int b = 0; b < static_cast<int>(beats); ++b)
            d.voices.push_back({SoundVoice::Wave::Sine, notes.front() / 2, notes.front() / 2, at + b * beat,
                                beat * 0.9f, 0.01f, beat * 0.6f, volume * 0.8f});
        at += beat * beats;
    }
    return true;
}

// Expects a phase from 0 up to but not including 1, one full cycle. Noise ignores the phase and
// advances the caller's generator state instead.
float WaveAt(SoundVoice::Wave wave, float phase, std::uint32_t& noise) {
    switch (wave) {
        case SoundVoice::Wave::Sine:
            return std::sin(kTau * phase);
        case SoundVoice::Wave::Square:
            return phase < 0.5f ? 0.8f : -0.8f;
        case SoundVoice::Wave::Triangle:
            return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case SoundVoice::Wave::Saw:
            return 2.0f * phase - 1.0f;
        case SoundVoice::Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // the same noise on every run
            // The upper 24 bits divided by 2^23 span 0 to just under 2, so the result lies from -1
            // to just under 1.
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0.0f;
}

}  // namespace

float SoundDescription::Length() const {
    float end = 0.0f;
    for (const SoundVoice& v : voices)
        end = std::max(end, v.start + v.seconds);
    return end;
}

std::optional<float> SoundDescription::NoteHz(std::string_view note) {
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        return std::nullopt;
    int semitone = semitones[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one octave digit must remain. The length is tested first, so "C#" is refused before
    // a character past its end is read.
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '8')
        return std::nullopt;
    const int octave = note[i] - '0';
    // Semitones away from A4. "Bb3" gives -12 + 10 - 9 = -11, about 233 Hz. "Cb4" has semitone -1
    // and so lands on B3 without special handling.
    const int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0f * std::pow(2.0f, static_cast<float>(fromA4) / 12.0f);
}

std::optional<SoundDescription> SoundDescription::FromJson(const nlohmann::json& j, std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    SoundDescription d;
    try {
        d.loop = j.value("loop", false);
        // Chords take precedence over voices, and with neither key the object itself is read as
        // one voice. Music loops unless told otherwise.
        if (j.contains("chords")) {
            d.loop = j.value("loop", true);
            if (!ReadMusic(j, d, error))
                return std::nullopt;
        } else if (j.contains("voices")) {
            for (const auto& voice : j["voices"]) {
                SoundVoice v;
                if (!ReadVoice(voice, v, error))
                    return std::nullopt;
                d.voices.push_back(v);
            }
        } else {
            SoundVoice v;
            if (!ReadVoice(j, v, error))
                return std::nullopt;
            d.voices.push_back(v);
        }
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    // The limit also bounds Render's buffer, at 60 s to 1,323,000 samples.
    if (d.voices.empty() || d.Length() > 60.0f) {
        error = "no voice, or longer than a minute";
        return std::nullopt;
    }
    return d;
}

std::vector<std::int16_t> SoundSynth::Render(const SoundDescription& d) {
    const auto count = static_cast<std::size_t>(std::ceil(d.Length() * kSampleRate));
    std::vector<float> mix(count, 0.0f);
    // The fixed seed makes repeated renders identical. Noise voices share this state, so their
    // order in the list affects the samples.
    std::uint32_t noise = 22222u;
    for (const SoundVoice& v : d.voices) {
        const auto first = static_cast<std::size_t>(v.start * kSampleRate);
        const auto length = static_cast<std::size_t>(v.seconds * kSampleRate);
        float phase = 0.0f;
        // Start and length are cut to whole samples separately from count, so the second test
        // keeps the write inside the buffer.
        for (std::size_t i = 0; i < length && first + i < count; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            const float hz = v.fromHz + (v.toHz - v.fromHz) * (t / v.seconds);
            // Phase is accumulated step by step so that a sweep changes pitch without jumps;
            // dropping the whole part keeps it in the range WaveAt expects.
            phase += hz / kSampleRate;
            phase -= std::floor(phase);
            float envelope = 1.0f;
            if (v.attack > 0.0f && t < v.attack)
                envelope = t / v.attack;
            const float left = v.seconds - t;
            // The smaller ramp wins where attack and release overlap. With a release of 0.1 s, the
            // level is half when 0.05 s is left.
            if (v.release > 0.0f && left < v.release)
                envelope = std::min(envelope, left / v.release);
            mix[first + i] += WaveAt(v.wave, phase, noise) * envelope * v.volume;
        }
    }
    float peak = 0.0f;
    for (float s : mix)
        peak = std::max(peak, std::fabs(s));
    // Only loud mixes are scaled: a peak of 1.9 gives a gain of 0.5, while quiet sounds keep their
    // level. Without this, overlapping voices could exceed 16 bits.
    const float gain = peak > 0.95f ? 0.95f / peak : 1.0f;
    std::vector<std::int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(mix[i] * gain * 32767.0f));
    return out;
}

std::vector<std::uint8_t> SoundSynth::Wav(const std::vector<std::int16_t>& samples) {
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    // Written by index into a buffer of its final size (RIFF header, then the samples, little-endian).
    std::vector<std::uint8_t> wav(44 + bytes);
    std::size_t at = 0;
    // Writes the low byte first and does not check bounds, so the header fields must add up to
    // exactly the 44 bytes reserved above.
    const auto put = [&wav, &at](std::uint32_t v, int width) {
        for (int i = 0; i < width; ++i)
            wav[at++] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    const auto text = [&wav, &at](const char* s) {
        for (int i = 0; i < 4; ++i)
            wav[at++] = static_cast<std::uint8_t>(s[i]);
    };
    text("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36 plus the samples.
    put(36 + bytes, 4);
    text("WAVE");
    text("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kSampleRate, 4);
    // Bytes per second, then below it bytes per sample frame and bits per sample; all three follow
    // from 16-bit mono and must change together.
    put(kSampleRate * 2, 4);
    put(2, 2);
    put(16, 2);
    text("data");
    put(bytes, 4);
    for (std::int16_t sample : samples)
        put(static_cast<std::uint16_t>(sample), 2);
    return wav;
}

}  // namespace engine
