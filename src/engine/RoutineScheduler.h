// Runs the world's routines: keeps them in start order and resumes each when its wait is over.
#pragma once

#include "engine/Routine.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Time;

// What a suspended routine waits for.
enum class RoutineWaitKind { None, NextFrame, ScaledTime, RealTime, EndOfFrame, Predicate, OtherRoutine };

// The scheduler's record of one started routine (the outermost one; inline routines share it).
struct RoutineEntry {
    RoutineScheduler* scheduler = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;  // where to resume: the innermost routine that waits
    Component* owner = nullptr;
    std::shared_ptr<RoutineState> state;

    RoutineWaitKind wait = RoutineWaitKind::None;
    int issueFrame = 0;               // frame in which the wait began
    double target = 0.0;              // end time of a timed wait
    std::function<bool()> predicate;  // for WaitUntil (wanted true) and WaitWhile (wanted false)
    bool predicateWanted = true;
    std::shared_ptr<RoutineState> awaited;  // the routine awaited by co_await handle
    bool awaitedEnded = false;

    int depth = 0;               // > 0 while this routine runs (it is on the stack)
    bool stopRequested = false;  // stopped while running: ends at its next wait
    bool ended = false;
};

// Order, fixed: routines resume in the order they were started. Each frame's routine pass (after Update)
// resumes every routine whose wait is over: NextFrame, Wait, WaitRealtime, WaitUntil/While from the frame
// after the wait began; a routine that awaits another resumes right after that one ends in the pass (or in
// the next pass when it ended outside one, e.g. was stopped). The end-of-frame pass (after rendering)
// resumes EndOfFrame waits. A routine started during a pass runs at once up to its first wait and is
// resumed from the next frame on.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts a routine for an owner (may be null: a routine of the world itself) and runs it to its first
    // wait before returning.
    RoutineHandle Start(Component* owner, Routine routine);
    // Stops a routine; a routine that stops itself ends at its next wait. Ended or empty handles: nothing.
    void Stop(const RoutineHandle& handle);
    void StopAll(Component* owner);
    void StopEverything();

    // Opens a frame (the frame number comes from the world's time).
    void BeginFrame();
    void RunPass();
    void RunEndOfFramePass();

    // Routines started and not yet ended.
    std::size_t runningCount() const;
    // Routines of one owner not yet ended.
    int CountOf(const Component* owner) const;

    // Called by the awaitables when a routine suspends.
    void Suspend(std::coroutine_handle<> h, RoutineEntry* entry, RoutineWaitKind kind);
    void SuspendTimed(std::coroutine_handle<> h, RoutineEntry* entry, RoutineWaitKind kind, float seconds);
    void SuspendPredicate(std::coroutine_handle<> h, RoutineEntry* entry, std::function<bool()> predicate,
                          bool wanted);
    void SuspendOnRoutine(std::coroutine_handle<> h, RoutineEntry* entry,
                          std::shared_ptr<RoutineState> other);

private:
    bool IsDue(RoutineEntry& e);
    void Resume(RoutineEntry& e, bool inPass);
    void End(RoutineEntry& e, bool inPass);
    void ResumeWaitersOf(const std::shared_ptr<RoutineState>& ended, bool inPass);
    void BeginWait(std::coroutine_handle<> h, RoutineEntry* entry, RoutineWaitKind kind);
    int frame() const;
    void Compact();
    void Recycle(std::unique_ptr<RoutineEntry> entry);

    const Time& time_;
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    static constexpr std::size_t kSpareEntries = 256;
    std::vector<std::unique_ptr<RoutineEntry>> spare_;  // ended records, cleared, for the next starts
    std::unordered_map<const Component*, int> ownerCounts_;
    bool endOfFrameOpen_ = false;  // this frame's end-of-frame pass has not begun yet
    int passDepth_ = 0;
    bool anyEnded_ = false;  // some entry ended since the last compaction
};

}  // namespace engine
