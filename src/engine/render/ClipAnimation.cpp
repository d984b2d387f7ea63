// Clip playback timing.
#include "engine/render/ClipAnimation.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <cmath>

namespace engine {

// Keeps time for named clips: Play selects one, and Update adds the frame time until the clip's
// length is reached, then wraps a looping clip or ends any other and reports its name. playing_
// points into clips_, so whatever grows that vector has to look the clip up again, as AddClip
// does.
void ClipAnimation::AddClip(std::string name, float length, bool loop) {
    for (Clip& c : clips_)
        if (c.name == name) {
            // Changing the clip in place keeps playing_ valid, and a running clip follows the new
            // length from its next Update.
            c.length = length;
            c.loop = loop;
            return;
        }
    const std::string* playingName = playing_ ? &playing_->name : nullptr;
    // Copied because playingName points at a string inside the vector, which push_back may move.
    std::string keep = playingName ? *playingName : std::string();
    clips_.push_back({std::move(name), length, loop});
    if (playingName)
        playing_ = GetClip(keep);  // the vector may have moved
}

const ClipAnimation::Clip* ClipAnimation::GetClip(std::string_view name) const {
    for (const Clip& c : clips_)
        if (c.name == name)
            return &c;
    return nullptr;
}

float ClipAnimation::GetClipLength(std::string_view name) const {
    const Clip* c = GetClip(name);
    return c ? c->length : 0.0f;
}

bool ClipAnimation::Play(std::string_view name) {
    std::string_view wanted = name.empty() ? std::string_view(default_) : name;
    if (wanted.empty() && !clips_.empty())
        wanted = clips_.front().name;
    const Clip* clip = GetClip(wanted);
    if (!clip) {
        Log::Warning("{}: no animation clip \"{}\"", gameObject() ? this->name() : std::string(), wanted);
        return false;
    }
    playing_ = clip;
    time_ = 0.0f;
    return true;
}

void ClipAnimation::Stop() {
    playing_ = nullptr;
    time_ = 0.0f;
}

void ClipAnimation::Start() {
    // A clip already started by a Play call before Start is left running.
    if (playAutomatically_ && !playing_)
        Play();
}

void ClipAnimation::Update() {
    if (!playing_)
        return;
    time_ += Time::deltaTime();
    if (time_ + 1e-4f < playing_->length)
        return;
    if (playing_->loop && playing_->length > 0.0f) {
        // Keeps the overshoot so loops hold their rhythm: 2.1 s into a 2 s clip becomes 0.1 s.
        time_ = std::fmod(time_, playing_->length);
        return;
    }
    // The name is copied and the state cleared first, so a handler may call Play or AddClip.
    const std::string finished = playing_->name;
    playing_ = nullptr;
    time_ = 0.0f;
    onComplete.Invoke(finished);
}

}  // namespace engine
