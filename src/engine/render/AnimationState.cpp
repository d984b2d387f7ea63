// Track playback of the skeletal-animation stand-in.
#include "engine/render/AnimationState.h"

#include "engine/Log.h"

#include <cmath>

namespace engine {

namespace {
// Float steps of a frame rarely land exactly on a key time; this much early still counts as reached.
constexpr float kEpsilon = 1e-4f;
}  // namespace

// Plays named animations on numbered tracks, each holding one current entry with a linked queue
// behind it. Update moves the tracks forward in turn; for each, Advance fires the event keys
// passed, then completions, then starts the next queued entry if its time has come. Begin and
// ClearTrack change the track's slot before they invoke callbacks, so a handler may itself start
// or clear animations. Advance therefore compares the slot with its own entry after callbacks and
// stops once it was replaced.
std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::string_view name, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    const SkeletonAnimationData* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (anim) {
        // This shares ownership of the whole asset while pointing at one animation inside it, so
        // the entry stays valid even if it outlives the state.
        entry->animation_ = std::shared_ptr<const SkeletonAnimationData>(data_, anim);
    } else {
        auto made = std::make_shared<SkeletonAnimationData>();
        made->name = std::string(name);
        made->duration = data_ ? data_->defaultDuration() : SkeletonData::kDefaultDuration;
        // The name SetEmptyAnimation passes is expected to be missing from the asset, so it takes
        // the default duration without a warning.
        if (name != "<empty>")
            Log::Warning("Skeleton {}: no animation \"{}\"; it plays for {} s", data_ ? data_->name() : "?",
                         name, made->duration);
        entry->animation_ = std::move(made);
    }
    entry->track_ = track;
    entry->loop_ = loop;
    return entry;
}

// Tells the entry's own listeners before the state's. Interrupt precedes End only when another
// entry takes over the track; ClearTrack passes false, so its listeners get End alone.
void AnimationState::Finish(TrackEntry& entry, bool interrupted) {
    if (interrupted) {
        entry.Interrupt.Invoke(&entry);
        Interrupt.Invoke(&entry);
    }
    entry.End.Invoke(&entry);
    End.Invoke(&entry);
}

void AnimationState::Begin(int track, std::shared_ptr<TrackEntry> entry, bool keepQueue) {
    if (track < 0)
        return;
    // Slots appear on demand: starting track 3 on an empty state makes slots 0 to 3, with the
    // lower ones left null.
    if (static_cast<int>(tracks_.size()) <= track)
        tracks_.resize(track + 1);
    std::shared_ptr<TrackEntry> old = tracks_[track];
    tracks_[track] = entry;
    if (old) {
        // A direct start drops whatever waited behind the old entry. A queued start leaves the
        // link alone, since the rest of the queue hangs on the new entry's own next_.
        if (!keepQueue)
            old->next_.reset();
        retired_.push_back(old);
        Finish(*old, true);
    }
    entry->Start.Invoke(entry.get());
    Start.Invoke(entry.get());
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (track < 0)
        return nullptr;
    auto entry = NewEntry(track, name, loop);
    Begin(track, entry, false);
    return entry.get();
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (track < 0)
        return nullptr;
    TrackEntry* current = GetCurrent(track);
    // An idle track has nothing to wait for, so the animation starts at once and the delay is
    // ignored.
    if (!current)
        return SetAnimation(track, name, loop);
    TrackEntry* last = current;
    while (last->next_)
        last = last->next_.get();
    auto entry = NewEntry(track, name, loop);
    if (delay <= 0.0f) {
        float end = last->animation_->duration;
        // A looping current entry is already some passes in, so the end meant is that of the pass
        // under way. With a duration of 2 and a track time of 5, floor(2.5) + 1 = 3 passes end at
        // 6, and a delay of -0.5 gives a start at 5.5.
        if (last == current && last->loop_ && end > 0.0f)
            end = (std::floor(last->trackTime_ / end + kEpsilon) + 1.0f) * end;
        delay = std::max(0.0f, end + delay);
    }
    entry->delay_ = delay;
    last->next_ = entry;
    return entry.get();
}

// The mix duration has no effect: the track switches at once, and the empty entry stays current
// until it is replaced or cleared.
TrackEntry* AnimationState::SetEmptyAnimation(int track, float) {
    return SetAnimation(track, "<empty>", false);
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || !tracks_[track])
        return;
    std::shared_ptr<TrackEntry> old = std::move(tracks_[track]);
    tracks_[track].reset();
    old->next_.reset();
    retired_.push_back(old);
    Finish(*old, false);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        ClearTrack(i);
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < static_cast<int>(tracks_.size()) ? tracks_[track].get() : nullptr;
}

void AnimationState::Update(float delta) {
    // Entries replaced since the last update are let go here, before any callback of this one
    // runs. A raw entry pointer kept from an earlier frame must not be used past this point unless
    // its entry is still on a track.
    retired_.clear();
    const float d = delta * timeScale_;
    // The size is read again on each turn because a callback may start an animation on a higher
    // track and grow the vector.
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        Advance(i, d);
}

void AnimationState::FireEvents(TrackEntry& entry, float from, float to) {
    const float duration = entry.animation_->duration;
    if (entry.animation_->events.empty())
        return;
    // Keys in [from, to), shifted a little so a key on a frame boundary fires exactly once.
    const float lower = from <= 0.0f ? -1.0f : from + kEpsilon;
    const float upper = to + kEpsilon;
    const int firstCycle =
        entry.loop_ && duration > 0.0f ? static_cast<int>(std::floor(std::max(0.0f, from) / duration)) : 0;
    const int lastCycle = entry.loop_ && duration > 0.0f ? static_cast<int>(std::floor(to / duration)) : 0;
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const SkeletonEvent& e : entry.animation_->events) {
            const float t = static_cast<float>(cycle) * duration + e.time;
            if (t < lower || t >= upper)
                continue;
            entry.Event.Invoke(&entry, e);
            Event.Invoke(&entry, e);
        }
    }
}

void AnimationState::Advance(int track, float delta) {
    std::shared_ptr<TrackEntry> entry = tracks_[track];
    if (!entry)
        return;
    const float from = entry->trackTime_;
    const float to = from + delta * entry->timeScale_;
    entry->trackTime_ = to;
    FireEvents(*entry, from, to);
    if (tracks_[track] != entry)
        return;

    const float duration = entry->animation_->duration;
    int completions = 0;
    if (entry->loop_ && duration > 0.0f) {
        // Counts the pass ends between the two times, so one long step can report several: with a
        // duration of 1, going from 0.8 to 3.1 gives 3 - 0 = 3 completions.
        completions = static_cast<int>(std::floor((to + kEpsilon) / duration)) -
                      static_cast<int>(std::floor((from + kEpsilon) / duration));
        // Leaving a negative track time crosses zero, which ends no pass: from -0.5 to 0.2 the
        // floors alone would give 0 - (-1) = 1.
        if (from <= 0.0f && to + kEpsilon < duration)
            completions = 0;
    } else if (!entry->completed_ && to + kEpsilon >= duration) {
        // Without a loop, completion is reported once, but the track time keeps running so that a
        // queued entry with a longer delay still gets its turn.
        completions = 1;
    }
    for (int i = 0; i < completions && tracks_[track] == entry; ++i) {
        entry->completed_ = true;
        entry->Complete.Invoke(entry.get());
        Complete.Invoke(entry.get());
    }
    if (tracks_[track] != entry)
        return;

    if (std::shared_ptr<TrackEntry> next = entry->next_; next && to + kEpsilon >= next->delay_) {
        // The overshoot becomes the new entry's starting time, so queued animations do not drift
        // by a frame: a delay of 2 reached at 2.05 starts the next one at 0.05.
        const float leftover = std::max(0.0f, to - next->delay_);
        Begin(track, next, true);
        next->trackTime_ = leftover;
    }
}

}  // namespace engine
