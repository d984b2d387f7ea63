// A sound source of the game: the clip it holds, loop and volume, and what it played. A headless run
// only records the plays; a build with sound plugs in an AudioOutput that plays them for real.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <string>

// A loaded sound: its resource path and the file that holds it.
struct AudioClip {
    std::string path;
    std::filesystem::path file;
};

class AudioSource;

// Real playback behind the sources (the window build provides one; none means silent).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(const AudioSource& source, const AudioClip& clip, bool oneShot) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void VolumeChanged(const AudioSource& source) = 0;
};

class AudioSource {
public:
    // One play as recorded: the clip's path, once or looped, at which volume.
    struct Played {
        std::string path;
        bool oneShot = false;
        bool loop = false;
        float volume = 1.0f;
    };
    static constexpr size_t kHistoryLength = 64;

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    float volume() const { return volumeValue; }
    void SetVolume(float value);
    // Playing the held clip (looped or not) since the last Play and until Stop.
    bool isPlaying() const { return playing; }

    // Starts the held clip from the beginning.
    void Play();
    void Stop();
    // Plays a clip once over whatever plays; several overlap.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& once);

    // The latest plays, oldest first.
    const std::deque<Played>& history() const { return played; }

    // The output every source plays through; null for none.
    static void SetOutput(AudioOutput* output);

private:
    void Record(const AudioClip& what, bool oneShot);

    float volumeValue = 1.0f;
    bool playing = false;
    std::deque<Played> played;
};
