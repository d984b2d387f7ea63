// The clip-animation stand-in: named clips with a length and a wrap mode, played by name, with a
// completion callback when a clip that does not loop reaches its end.
#pragma once

#include "engine/Component.h"
#include "engine/ui/UIEvent.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ClipAnimation : public Component {
public:
    struct Clip {
        std::string name;
        float length = 1.0f;
        bool loop = false;
    };

    void AddClip(std::string name, float length, bool loop = false);
    const Clip* GetClip(std::string_view name) const;
    // The clip played by Play() without a name (the first added when not set).
    const std::string& defaultClip() const { return default_; }
    void SetDefaultClip(std::string name) { default_ = std::move(name); }
    bool playAutomatically() const { return playAutomatically_; }
    void SetPlayAutomatically(bool v) { playAutomatically_ = v; }

    // Starts the clip from its beginning; false (nothing plays) when there is no such clip.
    bool Play(std::string_view name = {});
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view name) const { return playing_ && playing_->name == name; }
    // Seconds into the playing clip.
    float time() const { return time_; }
    // Length of a clip, 0 when there is none.
    float GetClipLength(std::string_view name) const;

    // The clip's name, when a clip that does not loop ends.
    UIEvent<const std::string&> onComplete;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Clip> clips_;
    std::string default_;
    bool playAutomatically_ = false;
    const Clip* playing_ = nullptr;
    float time_ = 0.0f;
};

}  // namespace engine
