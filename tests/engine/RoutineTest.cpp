// Routine waits, resume order, stopping with the owner, awaiting other routines and nesting.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace engine;
using testing_support::WorldTest;

namespace {

// Checks coroutines that a component starts with StartRoutine and that the world resumes while it
// runs frames. Small routines record the frame, append to a log or raise a counter through
// pointers to the test's locals; the test steps frames and compares the result. A Guard held as a
// local inside a routine shows when the coroutine frame is freed. Starting runs the body up to its
// first wait, so work before that wait happens inside StartRoutine. The last test builds its own
// world instead of using the fixture's.
class Host : public Component {};

// Sets a flag when destroyed, to see that a stopped routine's frame is freed.
struct Guard {
    // Must outlive the routine that holds the guard, because the destructor writes through it.
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

class RoutineTest : public WorldTest {
protected:
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

Routine RecordFrameAfter(Routine wait, int* resumedAt) {
    // The inner routine was moved into this routine's parameter, so it lives in this coroutine
    // frame for as long as the wait lasts.
    co_await std::move(wait);
    *resumedAt = Time::frameCount();
}

Routine WaitScaled(float s) {
    co_await Wait(s);
}
Routine WaitReal(float s) {
    co_await WaitRealtime(s);
}

TEST_F(RoutineTest, ScaledAndRealWaitsFollowTimeScale) {
    struct Case {
        float timeScale;
        int scaledFrame;  // 0: never within 20 frames
        int realFrame;
    };
    // 0.09 s at 1/60 s frames: 6 real frames; scaled time runs twice as fast at 2 and stands still at 0.
    for (Case c : {Case{1.0f, 6, 6}, Case{2.0f, 3, 6}, Case{0.0f, 0, 6}}) {
        // A fresh world for each case starts the frame count at zero again, so the expected frames
        // can be absolute numbers.
        World w;
        auto* h = GameObject::Create("h")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        int scaled = 0, real = 0;
        // 0.09 s lies between frame 5 (0.083 s) and frame 6 (0.1 s), so small float errors cannot
        // move the result. At scale 2 it is 2.7 frames, which ends in frame 3.
        h->StartRoutine(RecordFrameAfter(WaitScaled(0.09f), &scaled));
        h->StartRoutine(RecordFrameAfter(WaitReal(0.09f), &real));
        w.RunFrames(20);
        EXPECT_EQ(scaled, c.scaledFrame) << "timeScale " << c.timeScale;
        EXPECT_EQ(real, c.realFrame) << "timeScale " << c.timeScale;
    }
}

// The tag is taken by value so that it is copied into the coroutine frame; a reference to the
// caller's temporary string would dangle after the first wait.
Routine Tagged(std::vector<std::string>* log, std::string tag, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        log->push_back(tag + std::to_string(Time::frameCount()));
    }
}

TEST_F(RoutineTest, RoutinesResumeInStartOrderEachFrame) {
    std::vector<std::string> log;
    host->StartRoutine(Tagged(&log, "a", 2));
    host->StartRoutine(Tagged(&log, "b", 2));
    host->StartRoutine(Tagged(&log, "c", 2));
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "c1", "a2", "b2", "c2"}));
}

Routine ZeroWait(int* resumedAt) {
    co_await Wait(0.0f);
    *resumedAt = Time::frameCount();
}

TEST_F(RoutineTest, ZeroSecondWaitResumesNextFrame) {
    int resumed = -1;
    // Running two frames first makes the frame count 2, so the expected 3 means the frame after
    // the start and not just the first frame of the world.
    Frames(2);
    host->StartRoutine(ZeroWait(&resumed));
    // Still -1 here: even a wait of zero seconds suspends, and does not run on inside
    // StartRoutine.
    EXPECT_EQ(resumed, -1);
    Frames(1);
    EXPECT_EQ(resumed, 3);
}

class LateLogger : public Component {
public:
    std::vector<std::string>* log = nullptr;

protected:
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
};

Routine EveryEndOfFrame(std::vector<std::string>* log) {
    for (;;) {
        co_await EndOfFrame();
        log->push_back("end");
    }
}

Routine EveryFrame(std::vector<std::string>* log) {
    for (;;) {
        co_await NextFrame();
        log->push_back("routine");
    }
}

TEST_F(RoutineTest, RoutinesSitBetweenUpdateAndLateUpdateAndEndOfFrameComesLast) {
    std::vector<std::string> log;
    auto* logger = GameObject::Create("logger")->AddComponent<LateLogger>();
    // Must be set before the first frame, since Update and LateUpdate write through the pointer
    // without a check.
    logger->log = &log;
    // Started before the NextFrame routine but expected after it in the log: the kind of wait
    // decides the place within a frame, and start order counts only among routines resumed at the
    // same point.
    host->StartRoutine(EveryEndOfFrame(&log));
    host->StartRoutine(EveryFrame(&log));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "routine", "late", "end", "update", "routine", "late",
                                             "end"}));
}

Routine Until(bool* flag, bool* done) {
    // The lambda copies the pointer, not the flag, so each check sees the value the test has set
    // since. The flag must outlive the wait.
    co_await WaitUntil([flag] { return *flag; });
    *done = true;
}

Routine While(bool* flag, bool* done) {
    co_await WaitWhile([flag] { return *flag; });
    *done = true;
}

TEST_F(RoutineTest, WaitUntilAndWhileCheckEachFrame) {
    bool flag = false, untilDone = false, whileDone = false;
    bool holding = true;
    host->StartRoutine(Until(&flag, &untilDone));
    host->StartRoutine(While(&holding, &whileDone));
    Frames(3);
    EXPECT_FALSE(untilDone);
    EXPECT_FALSE(whileDone);
    flag = true;
    // WaitWhile ends on false where WaitUntil ends on true, so the two flags change in opposite
    // directions.
    holding = false;
    Frames(1);
    EXPECT_TRUE(untilDone);
    EXPECT_TRUE(whileDone);
}

// Routines end and start all the time, and a new one may take the record an ended one left: it must
// carry nothing over (the old wait condition, the awaited routine, the owner's count).
TEST_F(RoutineTest, ARoutineStartedAfterOthersEndedStartsFromAClearRecord) {
    // The awaited routine belongs to a second host, which keeps it out of the count for the first
    // one.
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    RoutineScheduler& scheduler = World::Current().routines();
    int conditionCalls = 0;
    bool never = false, blockerDone = false;
    RoutineHandle blocker = other->StartRoutine(Until(&never, &blockerDone));
    // The pointer is a parameter and not a capture because the lambda object is a temporary: it is
    // gone after this statement, while parameters are copied into the coroutine frame and last
    // through the waits.
    RoutineHandle waiting = host->StartRoutine([](int* calls) -> Routine {
        co_await WaitUntil([calls] {
            ++*calls;
            return false;
        });
    }(&conditionCalls));
    RoutineHandle awaiting = host->StartRoutine([](RoutineHandle h) -> Routine { co_await h; }(blocker));
    Frames(1);
    EXPECT_EQ(conditionCalls, 1);
    EXPECT_EQ(scheduler.CountOf(host), 2);
    host->StopRoutine(waiting);
    host->StopRoutine(awaiting);
    // A further frame would call the condition again if stopping had left it registered; the count
    // of 1 below shows that it did not.
    Frames(1);
    EXPECT_EQ(scheduler.CountOf(host), 0);
    EXPECT_EQ(conditionCalls, 1);

    int resumedAt = -1, secondAt = -1;
    const int startFrame = Time::frameCount();
    RoutineHandle fresh = host->StartRoutine([](int* at) -> Routine {
        co_await NextFrame();
        *at = Time::frameCount();
    }(&resumedAt));
    // 100 s cannot pass in the one frame run below, so this routine stays pending. It would end
    // early if it took over an old condition or an old awaited routine, and it accounts for the
    // remaining count of 1.
    RoutineHandle second = host->StartRoutine(RecordFrameAfter(WaitScaled(100.0f), &secondAt));
    EXPECT_EQ(scheduler.CountOf(host), 2);
    other->StopRoutine(blocker);  // ends what the stopped routine awaited: nothing resumes for it
    Frames(1);
    EXPECT_EQ(resumedAt, startFrame + 1);
    EXPECT_TRUE(fresh.IsDone());
    EXPECT_TRUE(second.IsRunning());
    EXPECT_EQ(secondAt, -1);
    EXPECT_FALSE(blockerDone);
    EXPECT_EQ(conditionCalls, 1);
    EXPECT_EQ(scheduler.CountOf(host), 1);
    EXPECT_EQ(scheduler.CountOf(other), 0);
    host->StopAllRoutines();
    EXPECT_TRUE(second.IsDone());
    EXPECT_EQ(scheduler.CountOf(host), 0);
}

Routine Forever(bool* frameFreed, int* ticks) {
    // The loop has no exit, so this local is destroyed only when the suspended coroutine frame
    // itself is destroyed.
    Guard guard{frameFreed};
    for (;;) {
        co_await NextFrame();
        ++*ticks;
    }
}

TEST_F(RoutineTest, StopsWhenObjectDeactivatedOrDestroyedButNotWhenComponentDisabled) {
    bool freed = false;
    int ticks = 0;
    RoutineHandle h = host->StartRoutine(Forever(&freed, &ticks));
    // Disabling the component leaves its object active, and the routine goes on ticking: two
    // frames, two ticks.
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(h.IsRunning());

    // No frame runs between this call and the checks: the routine must end and free its frame
    // within SetActive.
    host->gameObject()->SetActive(false);
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(freed);
    Frames(2);
    EXPECT_EQ(ticks, 2);

    // Needed before the second start, because an inactive object starts no routine. The old
    // routine stays ended, hence the new handle and flag.
    host->gameObject()->SetActive(true);
    bool freed2 = false;
    RoutineHandle h2 = host->StartRoutine(Forever(&freed2, &ticks));
    GameObject::Destroy(host->gameObject());
    EXPECT_TRUE(h2.IsDone());
    EXPECT_TRUE(freed2);
}

TEST_F(RoutineTest, StartOnInactiveObjectStartsNothing) {
    host->gameObject()->SetActive(false);
    bool freed = false;
    int ticks = 0;
    RoutineHandle h = host->StartRoutine(Forever(&freed, &ticks));
    // The handle is empty, which differs from a handle to a routine that has ended.
    EXPECT_FALSE(h);
    Frames(2);
    EXPECT_EQ(ticks, 0);
}

Routine FramesThenMark(int frames, std::vector<std::string>* log) {
    for (int i = 0; i < frames; ++i)
        co_await NextFrame();
    log->push_back("inner done " + std::to_string(Time::frameCount()));
}

Routine AwaitHandle(RoutineHandle other, std::vector<std::string>* log) {
    co_await other;
    log->push_back("waiter resumed " + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, AwaitingAHandleResumesRightAfterItEndsEvenWhenStartedEarlier) {
    std::vector<std::string> log;
    // The waiter comes first in start order, so it only resumes in the same frame because the end of the
    // routine it waits for wakes it.
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    RoutineHandle worker;
    struct Starter {
        static Routine Run(Component* c, RoutineHandle* worker, std::vector<std::string>* log) {
            // This wait delays the worker's start to frame 1, so the worker comes after its waiter
            // in start order.
            co_await NextFrame();
            *worker = c->StartRoutine(FramesThenMark(2, log));
            co_await *worker;
            log->push_back("waiter resumed " + std::to_string(Time::frameCount()));
        }
    };
    host->StartRoutine(Starter::Run(other, &worker, &log));
    Frames(4);
    // The worker starts in frame 1 and waits twice, resuming in frames 2 and 3. The waiter must
    // follow in frame 3 as well; without the wake-up it would be a frame late.
    EXPECT_EQ(log, (std::vector<std::string>{"inner done 3", "waiter resumed 3"}));
}

TEST_F(RoutineTest, AwaitingAStoppedOrFinishedRoutine) {
    std::vector<std::string> log;
    bool freed = false;
    int ticks = 0;
    RoutineHandle endless = host->StartRoutine(Forever(&freed, &ticks));
    host->StartRoutine(AwaitHandle(endless, &log));
    Frames(2);
    EXPECT_TRUE(log.empty());
    host->StopRoutine(endless);
    Frames(1);
    // The stop came after frame 2 but the log says 3: a waiter is not resumed inside StopRoutine,
    // it continues in the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"waiter resumed 3"}));

    log.clear();
    host->StartRoutine(AwaitHandle(endless, &log));  // already ended: continues at once
    // No frame has run since the clear, so the count is still 3 and the line was written within
    // StartRoutine.
    EXPECT_EQ(log, (std::vector<std::string>{"waiter resumed 3"}));
}

Routine Inner(bool* freed, int* step) {
    Guard guard{freed};
    co_await NextFrame();
    *step = 1;
    co_await NextFrame();
    *step = 2;
}

Routine Outer(bool* innerFreed, int* step, int* outerDoneAt) {
    // The inner routine is a temporary of this expression, kept in the outer coroutine frame until
    // the wait is over. Destroying the outer frame therefore destroys the inner one too.
    co_await Inner(innerFreed, step);
    *outerDoneAt = Time::frameCount();
}

TEST_F(RoutineTest, NestedRoutineRunsInlineAndDiesWithItsParent) {
    bool freed = false;
    int step = 0, doneAt = 0;
    host->StartRoutine(Outer(&freed, &step, &doneAt));
    // The inner body already ran to its first wait during the start, so nesting costs no extra
    // frame: step is 1 after frame 1, and both routines finish in frame 2.
    Frames(1);
    EXPECT_EQ(step, 1);
    Frames(1);
    EXPECT_EQ(step, 2);
    EXPECT_EQ(doneAt, 2);
    EXPECT_TRUE(freed);

    bool freed2 = false;
    int step2 = 0, doneAt2 = 0;
    RoutineHandle h = host->StartRoutine(Outer(&freed2, &step2, &doneAt2));
    Frames(1);
    // Stops the outer routine while the inner one is suspended between its two steps, so step2
    // must stay at 1 and the guard must fire at once.
    host->StopRoutine(h);
    EXPECT_TRUE(freed2);
    Frames(3);
    EXPECT_EQ(step2, 1);
    EXPECT_EQ(doneAt2, 0);
}

Routine StopsItself(Component* self, int* after) {
    co_await NextFrame();
    // The routine is executing at this moment, so its frame cannot be freed under it; the end has
    // to wait until it suspends again.
    self->StopAllRoutines();
    ++*after;  // runs on to the next wait, then ends
    co_await NextFrame();
    ++*after;
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    int after = 0;
    RoutineHandle h = host->StartRoutine(StopsItself(host, &after));
    Frames(3);
    // One increment comes from after the stop and before the next wait; a value of 2 would mean
    // the routine was resumed again.
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(h.IsDone());
}

Routine Throws(bool* freed) {
    Guard guard{freed};
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    int exceptions = 0;
    // The listener refers to a local of this test, so it has to be unsubscribed before the test
    // returns.
    int sub = Log::Subscribe([&](const std::string&, const std::string&, LogType t) {
        if (t == LogType::Exception)
            ++exceptions;
    });
    bool freed = false;
    RoutineHandle h = host->StartRoutine(Throws(&freed));
    // The exception must not come out of the frame loop, or the test would end here; the second
    // frame shows that the world keeps running.
    Frames(2);
    Log::Unsubscribe(sub);
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(freed);
    EXPECT_EQ(exceptions, 1);
}

TEST_F(RoutineTest, HandlesOutliveTheWorld) {
    bool freed = false;
    int ticks = 0;
    // Declared outside the block so that it is still there when the inner world and its scheduler
    // are gone. The guard's flag is outside for the same reason, as it is written while that world
    // is torn down.
    RoutineHandle h;
    {
        World inner;
        auto* c = GameObject::Create("c")->AddComponent<Host>();
        h = c->StartRoutine(Forever(&freed, &ticks));
        EXPECT_TRUE(h.IsRunning());
    }
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(freed);
    host->StopRoutine(h);  // harmless
}

}  // namespace

namespace {

// A routine whose wait condition stops the routine itself (a component that gives up while waiting).
class SelfStoppingWaiter : public engine::Component {
public:
    engine::RoutineHandle handle;
    int checks = 0;
    bool resumed = false;

    engine::Routine WaitForever() {
        co_await engine::WaitUntil([this] {
            ++checks;
            // Ends the routine while its own condition is being evaluated, so the condition's
            // captures are still in use during this call.
            StopRoutine(handle);
            // Reports the wait as fulfilled, which would resume a live routine. The stop has to
            // win over this result.
            return true;
        });
        resumed = true;
    }
};

}  // namespace

TEST(RoutineStop, ConditionThatStopsItsOwnRoutineEndsItWithoutResuming) {
    engine::World world;
    auto* object = engine::GameObject::Create("waiter");
    auto* waiter = object->AddComponent<SelfStoppingWaiter>();
    // The handle is stored after StartRoutine returns, so the test relies on the condition being
    // checked first in a later frame; a check during the start would stop an empty handle and then
    // resume.
    waiter->handle = waiter->StartRoutine(waiter->WaitForever());
    world.RunFrames(3);
    // Three frames but one check: the stopped wait is not polled again.
    EXPECT_EQ(waiter->checks, 1);
    EXPECT_FALSE(waiter->resumed);
}
