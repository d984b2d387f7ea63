// The skeleton stand-in's motion: animation names to actions, the lunge landing at the swing's hit, the
// fall fading out, a held figure standing still, the flash fading, and the fall left behind a unit.
#include "engine/art/FigureMotion.h"
#include "engine/render/FigureFall.h"
#include "engine/render/SkeletonAnimation.h"
#include "engine/render/TrailRenderer.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::WorldTest;

namespace {

// Checks the motion worked out for a figure that has no real skeleton, first as a pure function of
// action, time, duration and strike time, then on live components. The fixture's figure carries
// animation data with known lengths, and stepping frames of 1/60 s moves it to a known point.
// Hold, flash, fall and trail are each tested against that clock.
TEST(FigureMotionTest, AnimationNamesToActions) {
    // Capitals do not matter (Run), a trailing number is accepted (attack2), and an unknown name
    // such as dance falls back to Idle.
    const std::pair<const char*, FigureAction> cases[] = {
        {"idle", FigureAction::Idle},     {"move", FigureAction::Move},
        {"Run", FigureAction::Move},      {"attack2", FigureAction::Attack},
        {"skill", FigureAction::Skill},   {"die", FigureAction::Death},
        {"hit", FigureAction::Hit},       {"victory", FigureAction::Victory},
        {"appear", FigureAction::Appear}, {"dance", FigureAction::Idle},
    };
    for (const auto& [name, action] : cases)
        EXPECT_EQ(FigureMotion::ActionOf(name), action) << name;
}

TEST(FigureMotionTest, TheLungeIsFurthestForwardAtTheHit) {
    const float strike = 0.4f, duration = 0.8f;
    const float atHit = FigureMotion::Pose(FigureAction::Attack, strike, duration, strike).offset.x;
    // The samples lie on both sides of the strike at 0.4 s, so the peak can be neither early nor
    // late.
    for (float t : {0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.8f})
        EXPECT_LT(FigureMotion::Pose(FigureAction::Attack, t, duration, strike).offset.x, atHit) << t;
    EXPECT_GT(atHit, 0.2f);
    EXPECT_LT(FigureMotion::Pose(FigureAction::Attack, 0.15f, duration, strike).offset.x, 0.0f);  // wind-up
    // Ending at the origin lets the next animation begin without a jump.
    EXPECT_NEAR(FigureMotion::Pose(FigureAction::Attack, duration, duration, strike).offset.x, 0.0f, 1e-4f);
}

TEST(FigureMotionTest, DeathFallsOverAndFadesOut) {
    const FigurePose start = FigureMotion::Pose(FigureAction::Death, 0.0f, 1.0f, 0.0f);
    const FigurePose end = FigureMotion::Pose(FigureAction::Death, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(start.alpha, 1.0f);
    EXPECT_FLOAT_EQ(end.alpha, 0.0f);
    EXPECT_LT(end.degrees, -80.0f);
}

class FigureTest : public WorldTest {
protected:
    // Builds a figure with a 0.8 s attack that hits at 0.3 s and a 0.5 s death. The last part of
    // the asset path becomes the picture name, Skeleton/Aria.
    SkeletonAnimation* MakeFigure() {
        auto* s = GameObject::Create("unit")->AddComponent<SkeletonAnimation>();
        s->SetSkeletonDataAsset(SkeletonData::FromJsonText(
            R"({"animations": {"idle": {"duration": 1.0}, "attack": {"duration": 0.8, "events": [{"name": "hit", "time": 0.3}]},
                "die": {"duration": 0.5}}})",
            "Character/Player/Aria/Aria"));
        s->SetStartingAnimation("idle", true);
        s->Initialize(true);
        return s;
    }
};

TEST_F(FigureTest, PictureNameHoldAndFlash) {
    SkeletonAnimation* figure = MakeFigure();
    EXPECT_EQ(figure->pictureName(), "Skeleton/Aria");
    figure->state()->SetAnimation(0, "attack", false);
    Frames(18);  // 0.3 s: the hit
    EXPECT_GT(figure->CurrentPose().offset.x, 0.2f);
    // A hold overrides the lunge at once, with no frame in between, and its colour becomes the
    // tint until nullopt lifts it.
    figure->SetHold(Color{0.6f, 0.8f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(figure->CurrentPose().offset.x, 0.0f);
    EXPECT_EQ(figure->Look(1.0f).tint, (Color{0.6f, 0.8f, 1.0f, 1.0f}));
    figure->SetHold(std::nullopt);
    // 0.2 s is 12 frames: after 6 the flash is still visible, after 18 it has ended.
    figure->Flash(0.2f);
    EXPECT_FLOAT_EQ(figure->Look(1.0f).flash, 1.0f);
    Frames(6);
    EXPECT_GT(figure->Look(1.0f).flash, 0.0f);
    Frames(12);
    EXPECT_FLOAT_EQ(figure->Look(1.0f).flash, 0.0f);
}

TEST_F(FigureTest, AFallStaysBehindForTheDeathAnimationThenGoes) {
    SkeletonAnimation* figure = MakeFigure();
    // The fall is found by a search through the world because the call's result is not used here.
    // It lasts as long as the die animation, 0.5 s or 30 frames, so 40 more frames outlive it.
    figure->LeaveFall("die");
    Frames(1);
    FigureFall* fall = nullptr;
    world.ForEachComponent([&](Component* c) {
        if (auto* f = dynamic_cast<FigureFall*>(c))
            fall = f;
    });
    ASSERT_NE(fall, nullptr);
    EXPECT_FLOAT_EQ(fall->seconds(), 0.5f);
    figure->gameObject()->SetActive(false);  // the unit itself may go at once
    Frames(40);
    int left = 0;
    world.ForEachComponent([&](Component* c) { left += dynamic_cast<FigureFall*>(c) ? 1 : 0; });
    EXPECT_EQ(left, 0);
}

TEST_F(FigureTest, ATrailKeepsOnlyItsRecentPoints) {
    auto* trail = GameObject::Create("shot")->AddComponent<TrailRenderer>();
    trail->SetSeconds(0.1f);
    // 30 frames are 0.5 s, five times what the trail keeps. About 6 points should remain, and the
    // bounds leave room at both ends.
    for (int i = 0; i < 30; ++i) {
        trail->transform()->SetPosition({i * 0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_GE(trail->pointCount(), 5);
    EXPECT_LE(trail->pointCount(), 8);  // 0.1 s of 1/60 s frames
    // Switching the object off and on empties the trail, so an object used again does not start
    // with points from its earlier path.
    trail->gameObject()->SetActive(false);
    trail->gameObject()->SetActive(true);
    EXPECT_EQ(trail->pointCount(), 0);
}

}  // namespace
