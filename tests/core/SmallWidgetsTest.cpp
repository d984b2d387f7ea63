// Small widgets: safe-area anchors, the sprite-frame animation's timing, stars and the grey-scale look.
#include <gtest/gtest.h>

#include "core/ImageGrayScale.h"
#include "core/SafeArea.h"
#include "core/StarObj.h"
#include "core/UI2DSpriteAnimation.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "support/WorldFixture.h"

namespace {

class SmallWidgetsTest : public testing_support::WorldTest {
protected:
    UI2DSpriteAnimation* MakeAnimation(int frames, bool loop, float delay = 0.0f) {
        engine::GameObject* object = engine::GameObject::CreateUI("Anim");
        image = object->AddComponent<engine::Image>();
        object->SetActive(false);
        auto* anim = object->AddComponent<UI2DSpriteAnimation>();
        for (int i = 0; i < frames; ++i)
            anim->frames.push_back("f" + std::to_string(i));
        anim->loop = loop;
        anim->delay = delay;
        anim->ignoreTimeScale = false;
        object->SetActive(true);
        return anim;
    }
    engine::Image* image = nullptr;
};

TEST_F(SmallWidgetsTest, SafeAreaAnchorsAreTheSafeRectangleOverTheScreen) {
    auto* area = engine::GameObject::CreateUI("Safe")->AddComponent<SafeArea>();
    area->ApplySafeArea({0, 90, 1080, 2220}, {1080, 2400});
    engine::RectTransform* rect = area->rectTransform();
    EXPECT_FLOAT_EQ(rect->anchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.0375f);
    EXPECT_FLOAT_EQ(rect->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.9625f);
    area->ApplySafeArea({0, 0, 10, 10}, {0, 0});  // a zero screen changes nothing
    EXPECT_FLOAT_EQ(rect->anchorMax().y, 0.9625f);
}

TEST_F(SmallWidgetsTest, ANonLoopingAnimationEndsOnItsLastFrameAfterItsFrames) {
    auto* anim = MakeAnimation(3, false);
    int completes = 0;
    int completeFrame = 0;
    anim->CompleteAction([&] {
        ++completes;
        completeFrame = engine::Time::frameCount();
    });
    Frames(30);
    EXPECT_EQ(completes, 1);
    EXPECT_NEAR(completeFrame / 60.0f, 0.15f, 0.04f);
    EXPECT_EQ(anim->frameIndex, 2);
    EXPECT_EQ(image->sprite()->name, "f2");
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(SmallWidgetsTest, ALoopingAnimationWrapsAndABackwardsOneWrapsToTheLast) {
    auto* anim = MakeAnimation(4, true);
    anim->framerate = -20;
    anim->ResetToBeginning();
    EXPECT_EQ(anim->frameIndex, 3);
    anim->frameIndex = 0;
    Frames(5);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_GE(anim->frameIndex, 0);
    EXPECT_LT(anim->frameIndex, 4);
    anim->speed = 0.0f;
    const int still = anim->frameIndex;
    Frames(10);
    EXPECT_EQ(anim->frameIndex, still);
}

TEST_F(SmallWidgetsTest, ADelayedAnimationStaysHiddenForItsDelay) {
    auto* anim = MakeAnimation(4, true, 1.0f);
    Frames(50);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(anim->frameIndex, 0);
    Frames(15);
    EXPECT_TRUE(image->enabled());
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(SmallWidgetsTest, StarsShowUpToTheNumber) {
    auto* stars = engine::GameObject::CreateUI("Stars")->AddComponent<StarObj>();
    for (int i = 0; i < 5; ++i)
        stars->starObjs.emplace_back(engine::GameObject::CreateUI("S", stars->gameObject()));
    stars->Set(2);
    EXPECT_TRUE(stars->starObjs[2]->activeSelf());
    EXPECT_FALSE(stars->starObjs[3]->activeSelf());
}

TEST_F(SmallWidgetsTest, GreyScaleReusesOneMaterialAndZeroRestoresTheNormalLook) {
    engine::GameObject* object = engine::GameObject::CreateUI("Icon");
    object->AddComponent<engine::Image>();
    auto* gray = object->AddComponent<ImageGrayScale>();
    gray->SetGrayScale(0.5f);
    const ImageGrayScale::Material* first = gray->material();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->shader, "Sprites/GrayScale");
    EXPECT_FLOAT_EQ(first->floats.at("_EffectAmount"), 0.5f);
    gray->grayScale = 0.0f;
    Frames(1);
    EXPECT_EQ(gray->material(), nullptr);
    gray->grayScale = 0.8f;
    Frames(1);
    EXPECT_EQ(gray->material(), first);
}

}  // namespace
