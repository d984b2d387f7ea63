// The routine scheduler: start, stop, and the per-frame passes that resume routines in start order.
#include "engine/RoutineScheduler.h"

#include "engine/Log.h"
#include "engine/Time.h"

#include <algorithm>

namespace engine {

// Owns the started routines in start order and resumes each when its wait is over. Start runs a
// routine to its first wait, the Suspend methods record what it waits for, and RunPass and
// RunEndOfFramePass resume what is due. Resumed code may start or stop routines while a pass walks
// the list, so an ended record keeps its place until Compact runs with no pass active. BeginFrame
// must come before a frame's end-of-frame pass for new end-of-frame waits to count for that frame.
RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    // Handles may outlive the scheduler. Stopping everything marks their states ended and cuts
    // them from the records.
    StopEverything();
}

int RoutineScheduler::frame() const {
    return time_.FrameCount();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root)
        return {};
    std::unique_ptr<RoutineEntry> entry;
    if (spare_.empty()) {
        entry = std::make_unique<RoutineEntry>();
    } else {
        entry = std::move(spare_.back());
        spare_.pop_back();
    }
    entry->scheduler = this;
    entry->root = root;
    entry->current = root;
    entry->owner = owner;
    entry->state = std::make_shared<RoutineState>();
    entry->state->entry = entry.get();
    root.promise().entry = entry.get();
    if (owner)
        ++ownerCounts_[owner];
    // The reference is to the record on the heap, not to its slot in entries_, because the
    // routine's first run may start others and make the vector reallocate.
    RoutineEntry& ref = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle(ref.state);
    Resume(ref, false);
    return handle;
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!handle.state())
        return;
    RoutineEntry* e = handle.state()->entry;
    if (!e || e->ended)
        return;
    // The handle answers ended at once, but a coroutine that is still running cannot be destroyed.
    // With depth above 0 the request is only noted, and Resume ends the routine when it next
    // suspends or finishes.
    e->state->ended = true;
    if (e->depth > 0) {
        e->stopRequested = true;
        return;
    }
    End(*e, false);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (CountOf(owner) > 0) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            RoutineEntry& e = *entries_[i];
            if (e.owner == owner && !e.ended)
                Stop(RoutineHandle(e.state));
        }
    }
    // A count that reached nought stays while its owner lives (its next start finds it); this is where
    // a leaving owner's goes.
    auto it = ownerCounts_.find(owner);
    // A routine stopped while on the stack still counts until Resume ends it, so its owner's count
    // is not erased here.
    if (it != ownerCounts_.end() && it->second <= 0)
        ownerCounts_.erase(it);
}

void RoutineScheduler::StopEverything() {
    // The size is read again on each turn: destroying a coroutine runs destructors, and a routine
    // started by one of them is stopped too.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        RoutineEntry& e = *entries_[i];
        if (!e.ended)
            Stop(RoutineHandle(e.state));
    }
    if (passDepth_ == 0)
        Compact();
}

void RoutineScheduler::BeginFrame() {
    endOfFrameOpen_ = true;
}

void RoutineScheduler::RunPass() {
    ++passDepth_;
    // Routines started during the pass are appended and have already run to their first wait, so
    // the pass leaves them out.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.ended || e.depth > 0 || e.wait == RoutineWaitKind::EndOfFrame)
            continue;
        // IsDue may call a wait condition that stops this very routine, hence the second look at
        // ended.
        if (IsDue(e) && !e.ended)
            Resume(e, true);
    }
    --passDepth_;
    if (passDepth_ == 0)
        Compact();
}

void RoutineScheduler::RunEndOfFramePass() {
    // Closed before the loop, so a routine woken in this pass that waits for the end of frame
    // again is due next frame, even if its entry lies further on in the list.
    endOfFrameOpen_ = false;
    ++passDepth_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.ended || e.depth > 0 || e.wait != RoutineWaitKind::EndOfFrame)
            continue;
        // For this kind of wait issueFrame is the frame it is due in: a wait made during the pass
        // of frame 10 holds 11 and is passed over until then.
        if (e.issueFrame <= frame())
            Resume(e, true);
    }
    --passDepth_;
    if (passDepth_ == 0)
        Compact();
}

// Counts by the shared state, so a routine stopped while on the stack no longer counts as running.
std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->state->ended; }));
}

int RoutineScheduler::CountOf(const Component* owner) const {
    auto it = ownerCounts_.find(owner);
    return it == ownerCounts_.end() ? 0 : std::max(it->second, 0);
}

bool RoutineScheduler::IsDue(RoutineEntry& e) {
    // A wait begun in frame 7 is due in frame 8 at the earliest, even when its target time has
    // already been reached.
    const bool laterFrame = frame() > e.issueFrame;
    switch (e.wait) {
        case RoutineWaitKind::None:
            return false;
        case RoutineWaitKind::NextFrame:
            return laterFrame;
        case RoutineWaitKind::ScaledTime:
            return laterFrame && time_.GameTime() >= e.target;
        case RoutineWaitKind::RealTime:
            return laterFrame && time_.Realtime() >= e.target;
        case RoutineWaitKind::EndOfFrame:
            return false;
        case RoutineWaitKind::Predicate:
            if (!laterFrame)
                return false;
            try {
                // The condition may stop its own routine, which drops the stored function: call a copy.
                const std::function<bool()> predicate = e.predicate;
                const bool wanted = e.predicateWanted;
                return static_cast<bool>(predicate) && predicate() == wanted;
            } catch (const std::exception& ex) {
                Log::Exception("A routine's wait condition failed: {}", ex.what());
            } catch (...) {
                Log::Exception("A routine's wait condition failed");
            }
            // A condition that throws ends its routine, otherwise it would be called and fail
            // again in each pass.
            Stop(RoutineHandle(e.state));
            return false;
        case RoutineWaitKind::OtherRoutine:
            // There is no later-frame rule here, so a waiter can go on in the same frame in which
            // the other routine ended.
            return e.awaitedEnded || !e.awaited || e.awaited->ended;
    }
    return false;
}

void RoutineScheduler::Resume(RoutineEntry& e, bool inPass) {
    // The old wait is cleared before resuming, because the coroutine writes its next wait into
    // these same fields.
    e.wait = RoutineWaitKind::None;
    e.predicate = nullptr;
    e.awaited.reset();
    e.awaitedEnded = false;
    ++e.depth;
    e.current.resume();
    --e.depth;
    // The root decides whether the routine is over, since current may be an inner coroutine that
    // has finished and gone back to its parent.
    if (e.depth == 0 && (e.root.done() || e.stopRequested))
        End(e, inPass);
}

void RoutineScheduler::End(RoutineEntry& e, bool inPass) {
    if (e.ended)
        return;
    // Set before the coroutine is destroyed, so a destructor that stops this routine again finds
    // it ended and does nothing.
    e.ended = true;
    anyEnded_ = true;
    e.state->ended = true;
    if (e.owner) {
        auto it = ownerCounts_.find(e.owner);
        if (it != ownerCounts_.end())
            --it->second;
    }
    if (Routine::Handle root = std::exchange(e.root, {})) {
        // The exception is logged here because routines awaiting the handle just resume and do not
        // receive it.
        if (root.done() && root.promise().error) {
            try {
                std::rethrow_exception(root.promise().error);
            } catch (const std::exception& ex) {
                Log::Exception("A routine ended by an exception: {}", ex.what());
            } catch (...) {
                Log::Exception("A routine ended by an exception");
            }
        }
        root.destroy();
    }
    e.current = {};
    e.predicate = nullptr;
    e.awaited.reset();
    ResumeWaitersOf(e.state, inPass);
}

void RoutineScheduler::ResumeWaitersOf(const std::shared_ptr<RoutineState>& ended, bool inPass) {
    auto waiters = std::move(ended->waiters);
    ended->waiters.clear();
    for (auto& waiterState : waiters) {
        RoutineEntry* w = waiterState->entry;
        if (!w || w->ended || w->wait != RoutineWaitKind::OtherRoutine || w->awaited != ended)
            continue;
        // Within a pass a waiter goes on at once. After a Stop, or an end during Start, it is only
        // flagged for a later check by RunPass, so its code does not run inside the caller.
        if (inPass && w->depth == 0) {
            Resume(*w, true);
        } else {
            w->awaitedEnded = true;
        }
    }
}

void RoutineScheduler::BeginWait(std::coroutine_handle<> h, RoutineEntry* entry, RoutineWaitKind kind) {
    // This may be an inner coroutine rather than the root, and it is the one that Resume must
    // continue.
    entry->current = h;
    entry->wait = kind;
    entry->issueFrame = frame();
}

void RoutineScheduler::Suspend(std::coroutine_handle<> h, RoutineEntry* entry, RoutineWaitKind kind) {
    BeginWait(h, entry, kind);
    if (kind == RoutineWaitKind::EndOfFrame)
        entry->issueFrame = endOfFrameOpen_ ? frame() : frame() + 1;
}

void RoutineScheduler::SuspendTimed(std::coroutine_handle<> h, RoutineEntry* entry, RoutineWaitKind kind,
                                    float seconds) {
    BeginWait(h, entry, kind);
    const double now = kind == RoutineWaitKind::RealTime ? time_.Realtime() : time_.GameTime();
    // The target is a moment on the chosen clock: a wait of 2.5 seconds begun at game time 10 is
    // due once that clock reaches 12.5.
    entry->target = now + static_cast<double>(seconds);
}

void RoutineScheduler::SuspendPredicate(std::coroutine_handle<> h, RoutineEntry* entry,
                                        std::function<bool()> predicate, bool wanted) {
    BeginWait(h, entry, RoutineWaitKind::Predicate);
    entry->predicate = std::move(predicate);
    entry->predicateWanted = wanted;
}

void RoutineScheduler::SuspendOnRoutine(std::coroutine_handle<> h, RoutineEntry* entry,
                                        std::shared_ptr<RoutineState> other) {
    BeginWait(h, entry, RoutineWaitKind::OtherRoutine);
    // An ended routine has already handed out its waiters, so nothing is added; IsDue sees its
    // ended flag instead.
    if (other && !other->ended)
        other->waiters.push_back(entry->state);
    entry->awaited = std::move(other);
}

void RoutineScheduler::Compact() {
    if (!anyEnded_)
        return;
    anyEnded_ = false;
    // In place, keeping the start order of the rest: the pass runs every frame and allocates nothing.
    std::size_t kept = 0;
    bool endedOnStack = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::unique_ptr<RoutineEntry>& e = entries_[i];
        if (e->ended && e->depth == 0) {
            // Cut before the record is reused, or an old handle could stop the unrelated routine
            // that gets it next.
            e->state->entry = nullptr;
            e->state->waiters.clear();
            Recycle(std::move(e));
            continue;
        }
        // An entry that ended while still on the stack goes at a later compaction.
        endedOnStack = endedOnStack || e->ended;
        if (kept != i)
            entries_[kept] = std::move(e);
        ++kept;
    }
    // With A, B and C listed and B ended, C has moved from slot 2 to slot 1 and the list shrinks
    // to two.
    entries_.resize(kept);
    anyEnded_ = endedOnStack;
}

// Routines start and end every frame: their records are kept for the next starts, up to a bound.
void RoutineScheduler::Recycle(std::unique_ptr<RoutineEntry> entry) {
    // Beyond the bound the record is simply freed when the parameter goes out of scope.
    if (spare_.size() >= kSpareEntries)
        return;
    *entry = RoutineEntry{};
    spare_.push_back(std::move(entry));
}

}  // namespace engine
