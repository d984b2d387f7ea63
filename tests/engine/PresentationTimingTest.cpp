// Particle and clip stand-ins keep their timing: durations, loops, stop, completion callbacks.
#include "engine/Time.h"
#include "engine/render/ClipAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Plays one-shot and looping effects, steps the fixture's world frame by frame and asks after set
// numbers of frames whether they still run. Lengths are given in seconds, so the frame counts
// below follow from steps of 1/60 s.
class PresentationTimingTest : public WorldTest {};

TEST_F(PresentationTimingTest, ParticlesPlayForTheirDurationOrLoop) {
    auto* once = GameObject::Create("Hit")->AddComponent<ParticleSystem>();
    once->main().duration = 0.5f;
    once->main().startLifetime = 0.25f;
    auto* looping = GameObject::Create("Aura")->AddComponent<ParticleSystem>();
    looping->main().loop = true;
    Frames(1);
    once->Play();
    EXPECT_TRUE(once->isPlaying());
    Frames(30);
    EXPECT_TRUE(once->isStopped());
    EXPECT_TRUE(once->IsAlive());  // the last particles fade for their lifetime
    // Emission took 30 frames (0.5 s) and a lifetime of 0.25 s is 15 more, so 16 frames get past
    // the last particle.
    Frames(16);
    EXPECT_FALSE(once->IsAlive());
    EXPECT_TRUE(looping->isPlaying());
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
}

TEST_F(PresentationTimingTest, ClipCompletesAfterItsLengthInGameTime) {
    auto* clip = GameObject::Create("Door")->AddComponent<ClipAnimation>();
    clip->AddClip("open", 0.5f);
    clip->AddClip("glow", 0.2f, true);
    std::vector<std::string> done;
    clip->onComplete.AddListener([&](const std::string& n) { done.push_back(n); });
    EXPECT_FALSE(clip->Play("missing"));
    EXPECT_TRUE(clip->Play("open"));
    Time::SetTimeScale(2.0f);
    // At scale 2 a frame advances the clip by 1/30 s: 14 frames give about 0.467 s, and the 15th
    // reaches 0.5 s.
    Frames(14);
    EXPECT_TRUE(clip->IsPlaying("open"));
    Frames(1);
    EXPECT_EQ(done, std::vector<std::string>{"open"});
    Time::SetTimeScale(1.0f);
    clip->Play("glow");
    // One second is five lengths of the looping clip, yet looping must not report completion.
    Frames(60);
    EXPECT_TRUE(clip->IsPlaying("glow"));
    EXPECT_EQ(done.size(), 1u);
    EXPECT_FLOAT_EQ(clip->GetClipLength("open"), 0.5f);
}

}  // namespace
