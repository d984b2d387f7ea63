// Tween engine: easing, timing, loops, kills, time scales and sequences.
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color;
using engine::Ease;
using engine::Easing;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenEngine;
using engine::Vector2;

namespace {

// A float property and a tween engine to drive it.
struct TweenFixture : ::testing::Test {
    TweenEngine tweens;
    float value = 0.0f;

    // Linear easing keeps expected values plain fractions of the way: a quarter of the duration is
    // a quarter of the distance. The end value is absolute unless the caller adds SetRelative.
    Tween TweenValue(float end, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Passes dt both as game time and as unscaled time, so here the two clocks agree. Tests that
    // need them apart call Tick themselves.
    void Step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i)
            tweens.Tick(dt, dt);
    }
};

}  // namespace

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a curve is covered only if its value lies between Linear and
    // InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f) << e;
        // Progress outside 0 to 1 is clamped before or at the ends, so a late step cannot push a
        // curve past its end value.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(ease, 2.0f), 1.0f) << e;
    }
}

TEST(Easing, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and InOutCubic is 4 * 0.25 cubed = 0.0625. The
    // back and elastic curves leave the range 0 to 1 on the way, so results between the ends must
    // not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutCirc, 0.5f, 0.8660254f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    }
}

TEST_F(TweenFixture, MovesOverItsDurationAndEndsExactlyOnTheEndValue) {
    value = 0.1f;
    int completed = 0;
    Tween tween = TweenValue(0.7f, 1.0f).OnComplete([&] { ++completed; });
    Step(0.25f);
    // A quarter of the distance 0.6 on top of 0.1.
    EXPECT_NEAR(value, 0.25f, 1e-6f);
    Step(0.25f, 2);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    // This brings the time to 1.05. The value must be 0.7 to the last bit, without overshoot or
    // rounding left over from 0.1 + 0.6, hence the exact comparison.
    Step(0.3f);
    EXPECT_EQ(value, 0.7f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    // A further step must not complete the tween a second time.
    Step(0.25f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, StartValueIsReadAtTheFirstStepNotAtCreation) {
    TweenValue(10.0f, 1.0f);
    value = 5.0f;
    Step(0.5f);
    // Halfway from 5 to 10. Had the start been read at creation, when value was still 0, the
    // result would be 5.
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST_F(TweenFixture, RelativeTweenAddsToTheStartValue) {
    value = 3.0f;
    TweenValue(2.0f, 1.0f).SetRelative();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenFixture, DelayWaitsAndItsRemainderCarriesIntoTheTween) {
    Tween tween = TweenValue(1.0f, 1.0f).SetDelay(0.5f);
    Step(0.4f);
    EXPECT_EQ(value, 0.0f);
    // Waiting out a delay counts as playing.
    EXPECT_TRUE(tween.IsPlaying());
    // The time is now 0.7, of which 0.5 was delay; the other 0.2 already moves the value.
    Step(0.3f);
    EXPECT_NEAR(value, 0.2f, 1e-6f);
}

TEST_F(TweenFixture, RestartAndYoyoLoops) {
    float yoyo = 0.0f;
    tweens.To([&] { return yoyo; }, [&](float v) { yoyo = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo);
    int completed = 0;
    TweenValue(1.0f, 1.0f).SetLoops(2, LoopType::Restart).OnComplete([&] { ++completed; });
    // Both tweens are a quarter into their second loop: Restart begins again from 0 and shows
    // 0.25, Yoyo runs back from 1 and shows 0.75.
    Step(1.25f);
    EXPECT_NEAR(value, 0.25f, 1e-6f);
    EXPECT_NEAR(yoyo, 0.75f, 1e-6f);
    Step(0.5f);
    // The first loop ended at 1.0, yet OnComplete waits for the last loop.
    EXPECT_EQ(completed, 0);
    Step(0.5f);
    // After two loops a Restart tween rests on its end value, a Yoyo tween on its start value.
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(yoyo, 0.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, InfiniteLoopsRunUntilKilled) {
    Tween tween = TweenValue(1.0f, 0.5f).SetLoops(-1);
    // Twenty seconds of a half-second tween, about forty loops; a negative count sets no limit.
    Step(0.2f, 100);
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenFixture, KillWithoutCompletionLeavesTheValueAndSkipsOnComplete) {
    int completed = 0, killed = 0;
    Tween tween = TweenValue(1.0f, 1.0f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Step(0.5f);
    // Without the argument Kill leaves value where it is. OnKill runs, OnComplete does not, and
    // the later step changes nothing.
    tween.Kill();
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenFixture, KillWithCompletionJumpsToTheEndAndRunsOnComplete) {
    int completed = 0, killed = 0;
    value = 2.0f;
    // The five-second delay is still pending when the tween is killed, so completion must skip it
    // and end on 2 + 3 = 5.
    Tween tween = TweenValue(3.0f, 1.0f).SetRelative().SetDelay(5.0f);
    tween.OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    tween.Kill(true);  // before its first step: the relative end is still taken from the start value
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    // The handle is dead by now, so a second kill does not run the callbacks again.
    tween.Kill(true);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, KillByTargetKillsOnlyThatTargetsTweens) {
    int a = 0, b = 0;
    float other = 0.0f;
    TweenValue(1.0f, 1.0f).SetTarget(&a);
    Tween kept = tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetTarget(&b);
    Sequence seq = tweens.CreateSequence();
    // The target sits on an item inside the sequence, not on the sequence itself.
    seq.Append(tweens.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&a));
    Step(0.5f);
    EXPECT_TRUE(tweens.IsTweening(&a));
    // Two are counted: the plain tween and the one reached through the sequence. Killing the
    // item's target ends the whole sequence, while the tween aimed at b goes on.
    EXPECT_EQ(tweens.Kill(&a, true), 2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenFixture, UnscaledTweensMoveWhileGameTimeIsStopped) {
    float ui = 0.0f;
    tweens.To([&] { return ui; }, [&](float v) { ui = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    TweenValue(1.0f, 1.0f);
    // Tick takes game time first and unscaled time second. Here game time stands still, so only
    // the tween that ignores the time scale moves; the next Tick turns this around.
    tweens.Tick(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(ui, 0.5f);
    EXPECT_EQ(value, 0.0f);
    tweens.Tick(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FLOAT_EQ(ui, 0.5f);
}

TEST_F(TweenFixture, TweensMadeDuringATickStartAtTheNextTick) {
    float later = 0.0f;
    TweenValue(1.0f, 0.5f).OnComplete([&] {
        tweens.To([&] { return later; }, [&](float v) { later = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    // The first tween completes in this tick and its callback makes the second. That one must not
    // be stepped in the same tick, so its first 0.25 comes entirely from the next Step.
    Step(0.5f);
    EXPECT_EQ(later, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(later, 0.25f);
}

TEST_F(TweenFixture, ATweenKilledDuringATickNeverRunsAgain) {
    int victimSteps = 0;
    // Declared empty so the first tween's callback can capture it by reference; the real handle is
    // assigned after that tween exists.
    Tween victim;
    TweenValue(1.0f, 1.0f).OnUpdate([&] { victim.Kill(); });
    victim = tweens.To([] { return 0.0f; }, [&](float) { ++victimSteps; }, 1.0f, 1.0f);
    Step(0.1f, 3);
    // The killer was made first and updates first, so the victim dies in the first tick before its
    // own turn and its setter is not called once.
    EXPECT_EQ(victimSteps, 0);
    EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenFixture, KillAllInsideACallbackStopsEveryTween) {
    float other = 0.0f;
    tweens.To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    // KillAll runs while Tick is still going through its tweens, so the engine has to cope with
    // the whole set dying under it.
    TweenValue(1.0f, 0.1f).OnComplete([&] { tweens.KillAll(); });
    Step(0.1f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
    // The other tween may have moved before the kill. Its value does not matter, only that the
    // next step leaves it alone.
    float seen = other;
    Step(0.1f);
    EXPECT_EQ(other, seen);
}

TEST_F(TweenFixture, KillAllWithCompletionFinishesEveryTween) {
    Vector2 pos{0, 0};
    Color color = Color::White();
    tweens.To([&] { return pos; }, [&](Vector2 v) { pos = v; }, Vector2{3, 4}, 1.0f);
    tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 1.0f);
    Step(0.1f);
    // Only a tenth of the time has passed, so the exact end values come from the completing kill.
    // The default ease plays no part in them.
    tweens.KillAll(true);
    EXPECT_EQ(pos, (Vector2{3, 4}));
    EXPECT_EQ(color, Color::Clear());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenFixture, HandlesAreSafeAfterTheTweenDied) {
    Tween tween = TweenValue(1.0f, 0.1f);
    Step(0.2f);
    EXPECT_FALSE(tween.IsActive());
    // Setters on a dead handle still chain but do nothing. FAIL() would report a callback that was
    // attached and run after all.
    tween.SetDelay(1.0f).SetLoops(3).OnComplete([] { FAIL(); });
    tween.Kill(true);
    EXPECT_EQ(tween.Duration(), 0.0f);
    // A handle that was never given a tween takes the same calls as one whose tween has died.
    Tween empty;
    empty.Kill(true);
    EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(TweenFixture, PausedTweenHoldsItsPlace) {
    Tween tween = TweenValue(1.0f, 1.0f);
    Step(0.25f);
    tween.Pause();
    Step(0.5f);
    // A paused tween is active but not playing, and that difference is what tells it from a
    // finished one.
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_TRUE(tween.IsActive());
    tween.Play();
    Step(0.25f);
    // Two played quarters make 0.5; the half second spent paused is not counted.
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenFixture, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    tweens.DelayedCall(0.5f, [&] { ++calls; });
    Step(0.4f);
    EXPECT_EQ(calls, 0);
    // The call is due in the first of these three steps; the other two show that it does not
    // repeat.
    Step(0.2f, 3);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, SequencePlaysAppendedJoinedAndInsertedItemsInTimeOrder) {
    float a = 0.0f, b = 0.0f;
    std::vector<std::string> log;
    // Each lambda captures the caller's float through the reference parameter, so the variables
    // passed in must outlive the tweens.
    auto linear = [&](float& target, float end, float duration) {
        return tweens.To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    };
    Sequence seq = tweens.CreateSequence();
    // The timeline: value runs from 0 to 1, a from 1 to 2, and b starts together with a and ends
    // at 1.5. The interval fills 2 to 2.5, with the callback at its end. The inserted callback
    // sits at 1.5 and adds no length.
    seq.Append(linear(value, 1.0f, 1.0f).OnComplete([&] { log.push_back("first"); }))
        .Append(linear(a, 1.0f, 1.0f))
        .Join(linear(b, 2.0f, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("callback"); })
        .InsertCallback(1.5f, [&] { log.push_back("inserted"); });
    seq.OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(a, 0.0f);
    // One step crosses from the first item into the next: value stops at its end and the 0.25 left
    // over goes to a and b. With half the duration and twice the distance, b is already at 1.
    Step(0.75f);  // 1.25
    EXPECT_EQ(value, 1.0f);
    EXPECT_FLOAT_EQ(a, 0.25f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    Step(0.5f);  // 1.75
    EXPECT_EQ(b, 2.0f);
    // The inserted callback was added last but runs by its time, ahead of the one at 2.5.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "inserted"}));
    Step(0.5f);  // 2.25: inside the interval
    EXPECT_EQ(a, 1.0f);
    EXPECT_TRUE(seq.IsActive());
    // Steps past the end at 2.5. The callback standing exactly there still runs, and before the
    // sequence's own OnComplete.
    Step(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "inserted", "callback", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, RestartingSequenceRewindsItsTweensEachLoop) {
    float b = 0.0f;
    int calls = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(TweenValue(1.0f, 1.0f))
        .Append(tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
        .InsertCallback(0.0f, [&] { ++calls; });
    seq.SetLoops(2);
    // The step crosses the loop's end at 2.0. Both tweens must be rewound, so b is back at 0, and
    // the callback at time 0 has run once in each loop.
    Step(2.5f);  // the second loop, halfway through its first tween
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(calls, 2);
    // The time is now 4.5, past the two loops of 2 seconds each.
    Step(2.0f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, SequenceRefusesTweensThatAlreadyRun) {
    Tween running = TweenValue(1.0f, 1.0f);
    Step(0.1f);
    Sequence seq = tweens.CreateSequence();
    // A tween that has already been stepped is not taken in, so the sequence stays empty and its
    // duration 0.
    seq.Append(running);
    EXPECT_EQ(seq.Duration(), 0.0f);
    Tween nested = tweens.To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    seq.Append(nested);
    nested.Kill();  // only the sequence can be killed
    EXPECT_TRUE(nested.IsActive());
    seq.Kill();
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(TweenFixture, YoyoSequencePlaysItsTimelineBackAndRunsCallbacksGoingForward) {
    float b = 0.0f;
    int calls = 0, completed = 0;
    Sequence seq = tweens.CreateSequence();
    seq.Append(TweenValue(1.0f, 1.0f))
        .Append(tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; });
    seq.SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completed; });
    // Stops exactly at the turning point, where the callback at the end of the timeline runs once.
    Step(2.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(calls, 1);
    // Half a second back from 2.0 is position 1.5: b is halfway again and value, which ends at
    // 1.0, is not touched yet.
    Step(0.5f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    EXPECT_EQ(value, 1.0f);
    // Position 0.5 on the way back: b has been rewound completely and value is halfway down.
    Step(1.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(0.5f);
    EXPECT_EQ(value, 0.0f);
    // The way back passes the callback's position without running it again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completed, 1);
}
