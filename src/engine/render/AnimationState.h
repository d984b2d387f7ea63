// Animations playing on numbered tracks of a skeleton, with loop, time scales, queued animations and
// start / interrupt / end / complete / event callbacks at the animation's own times.
#pragma once

#include "engine/render/SkeletonData.h"
#include "engine/ui/UIEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TrackEntry;

// An event key of an animation, as handed to the event callbacks.
using SkeletonEvent = SkeletonEventData;

class TrackEntry {
public:
    const SkeletonAnimationData& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }
    // Seconds played (scaled) since the entry started.
    float trackTime() const { return trackTime_; }
    void SetTrackTime(float t) { trackTime_ = t; }
    // The length of one pass of the animation.
    float animationEnd() const { return animation_->duration; }
    // Seconds after the previous entry started that this queued entry starts.
    float delay() const { return delay_; }
    bool isComplete() const { return completed_; }

    UIEvent<TrackEntry*> Start, Interrupt, End, Complete;
    UIEvent<TrackEntry*, const SkeletonEvent&> Event;

private:
    // The asset's own animation (the entry shares the asset, so playing one copies nothing), or one made
    // for a name the asset lacks.
    std::shared_ptr<const SkeletonAnimationData> animation_;
    int track_ = 0;
    bool loop_ = false;
    float timeScale_ = 1.0f;
    float trackTime_ = 0.0f;
    float delay_ = 0.0f;
    bool completed_ = false;
    std::shared_ptr<TrackEntry> next_;
    friend class AnimationState;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Plays the animation on the track at once (the current one is interrupted and ends). Start runs
    // before this returns. An animation the asset lacks plays with the default duration (logged).
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues the animation after the track's last one; delay <= 0 counts from the end of that one's pass.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    // An empty animation: the track shows the set-up pose.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // Advances every track by the (already scaled) seconds: events, completions and queued starts.
    void Update(float delta);

    UIEvent<TrackEntry*> Start, Interrupt, End, Complete;
    UIEvent<TrackEntry*, const SkeletonEvent&> Event;

private:
    std::shared_ptr<TrackEntry> NewEntry(int track, std::string_view name, bool loop);
    void Begin(int track, std::shared_ptr<TrackEntry> entry, bool interrupt);
    void Finish(TrackEntry& entry, bool interrupted);
    void Advance(int track, float delta);
    void FireEvents(TrackEntry& entry, float from, float to);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<std::shared_ptr<TrackEntry>> retired_;  // kept until the next update: callbacks may hold them
    float timeScale_ = 1.0f;
};

}  // namespace engine
