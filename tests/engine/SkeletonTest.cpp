// The skeletal-animation stand-in: skins, and start / event / complete callbacks on the right frame
// under time scales, queued animations and interruptions.
#include "engine/Time.h"
#include "engine/render/SkeletonAnimation.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Plays animations from a small skeleton asset, built here from JSON text, and checks which
// callbacks arrive and on which frame. Make sets up a unit whose listeners append lines stamped
// with the frame number to one shared log; the tests then start animations, run frames and compare
// the log. The expected numbers rest on 60 frames per second, so the 0.5 s attack lasts 30 frames
// at normal speed. The skin and loading tests work on the asset directly and run no frames.
std::shared_ptr<const SkeletonData> Asset() {
    return SkeletonData::FromJsonText(R"({
        "skins": ["default", "hero01_01", "hero01_02", {"name": "weapon/3", "attachments": ["sword"]}],
        "animations": {
            "idle": {"duration": 1.0},
            "attack": {"duration": 0.5, "events": [{"name": "hit", "time": 0.25, "int": 7}]}
        }})",
                                      "hero01");
}

class SkeletonTest : public WorldTest {
protected:
    // The asset is set and the component initialized before state() is used, because the listeners
    // are attached to that state. They capture the fixture and write to its log, so one log holds
    // the callbacks of the unit in the order they fired.
    SkeletonAnimation* Make() {
        auto* s = GameObject::Create("Unit")->AddComponent<SkeletonAnimation>();
        s->SetSkeletonDataAsset(Asset());
        s->Initialize(true);
        s->state()->Start.AddListener([this](TrackEntry* e) {
            log.push_back("start " + e->animationName() + " @" + std::to_string(Time::frameCount()));
        });
        s->state()->Complete.AddListener([this](TrackEntry* e) {
            log.push_back("complete " + e->animationName() + " @" + std::to_string(Time::frameCount()));
        });
        s->state()->End.AddListener([this](TrackEntry* e) {
            log.push_back("end " + e->animationName() + " @" + std::to_string(Time::frameCount()));
        });
        s->state()->Event.AddListener([this](TrackEntry*, const SkeletonEvent& ev) {
            log.push_back("event " + ev.name + " " + std::to_string(ev.intValue) + " @" +
                          std::to_string(Time::frameCount()));
        });
        return s;
    }
    // Entries are kept in firing order, so comparing the whole vector checks the sequence as well
    // as the contents.
    std::vector<std::string> log;
};

TEST_F(SkeletonTest, SkinsAreFoundSetAndComposed) {
    Skeleton skeleton(Asset());
    EXPECT_EQ(skeleton.skinName(), "default");
    EXPECT_TRUE(skeleton.SetSkin("hero01_02"));
    // A name the asset lacks is refused and the skin set before stays in place, as the next check
    // shows.
    EXPECT_FALSE(skeleton.SetSkin("hero01_03"));
    EXPECT_EQ(skeleton.skinName(), "hero01_02");
    Skin ui("ui");
    ui.AddSkin(*skeleton.data().FindSkin("weapon/3"));
    skeleton.SetSkin(ui);
    EXPECT_EQ(skeleton.skin()->attachments(), std::vector<std::string>{"sword"});
    // Three plain names and one object entry make 4. The composed "ui" skin belongs to the
    // skeleton alone and is not added to the asset.
    EXPECT_EQ(skeleton.data().skins().size(), 4u);
}

TEST_F(SkeletonTest, StartRunsAtOnceCompleteAtTheDurationUnderTimeScale) {
    SkeletonAnimation* unit = Make();
    // Moves the counter to frame 1 first. The log is then read before another frame runs, so
    // "start attack @1" can only come from SetAnimation itself.
    Frames(1);
    unit->state()->SetAnimation(0, "attack", false)->SetTimeScale(2.0f);  // 0.5 s at x2: 15 frames
    EXPECT_EQ(log, std::vector<std::string>{"start attack @1"});
    Frames(15);
    // The event sits at 0.25 s, which at double speed is 0.125 s or 7.5 frames. It is first passed
    // on the 8th frame, so 1 + 8 gives @9, and completion after 15 frames gives @16.
    EXPECT_EQ(log, (std::vector<std::string>{"start attack @1", "event hit 7 @9", "complete attack @16"}));
    Frames(30);
    EXPECT_EQ(log.size(), 3u);  // a finished one-shot does not complete again
}

TEST_F(SkeletonTest, GameTimeScaleAndLoopsCountEveryPass) {
    SkeletonAnimation* unit = Make();
    // The game's time scale is set through a static call, not on the unit, so the test puts it
    // back to 1 at the end. The checks in between are EXPECTs, which do not return early and skip
    // that step.
    Time::SetTimeScale(0.5f);
    unit->state()->SetAnimation(0, "idle", true);  // 1 s at half speed: a pass every 120 frames
    Frames(119);
    // One frame short of the full pass, the log still holds only the start line.
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.back(), "complete idle @120");
    Frames(120);
    EXPECT_EQ(log.back(), "complete idle @240");
    Time::SetTimeScale(1.0f);
}

TEST_F(SkeletonTest, QueuedAnimationStartsWhenThePreviousEndsAndSetInterrupts) {
    SkeletonAnimation* unit = Make();
    AnimationState& state = *unit->state();
    state.SetAnimation(0, "attack", false);
    // With a delay of 0 the queued animation waits for the current one to end: 0.5 s, or 30
    // frames, counted from frame 0.
    state.AddAnimation(0, "idle", true, 0.0f);
    Frames(30);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
    // Searched for rather than compared as a whole, since the start, event and complete lines are
    // in the log as well.
    EXPECT_NE(std::find(log.begin(), log.end(), "end attack @30"), log.end());
    log.clear();
    state.SetAnimation(0, "attack", false);
    // No frame has run since the log was cleared, so an interruption reports at once, with the end
    // of the old animation before the start of the new one.
    EXPECT_EQ(log, (std::vector<std::string>{"end idle @30", "start attack @30"}));
    // An animation the asset lacks plays for the default length instead of failing.
    state.SetAnimation(1, "dance", false);
    EXPECT_FLOAT_EQ(state.GetCurrent(1)->animationEnd(), SkeletonData::kDefaultDuration);
}

TEST_F(SkeletonTest, MissingAssetFileFallsBackToDefaults) {
    auto asset = SkeletonData::Load("Character/Player/nobody/nobody");
    ASSERT_NE(asset, nullptr);
    EXPECT_NE(asset->defaultSkin(), nullptr);
    EXPECT_NE(asset->FindAnimation("idle"), nullptr);
    EXPECT_EQ(SkeletonData::TryLoad("Character/Player/nobody/nobody"), nullptr);
    // The fallback has limits: a path that climbs out with ".." gets null even from Load, and so
    // does text that is not valid JSON.
    EXPECT_EQ(SkeletonData::Load("../outside"), nullptr);
    EXPECT_EQ(SkeletonData::FromJsonText("{broken", "x"), nullptr);
}

}  // namespace
