// Small widgets: safe-area anchors, the sprite-frame animation's timing, stars, the grey-scale look, the
// material effects, and, driven by touches, the floating menus, the rubber stretch and the press animation.
#include <gtest/gtest.h>

#include "core/ButtonTweener.h"
#include "core/CoreLinks.h"
#include "core/CoreWorldTest.h"
#include "core/DragStretch.h"
#include "core/ImageGrayScale.h"
#include "core/OverlayObject.h"
#include "core/OverlayObjectManager.h"
#include "core/SafeArea.h"
#include "core/SpriteGradient.h"
#include "core/StarObj.h"
#include "core/UI2DSpriteAnimation.h"
#include "core/UVscroll.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/EventSystem.h"
#include "support/WorldFixture.h"
#include "support/ui/UiFactory.h"
#include "support/ui/UiTestKit.h"

namespace {

// Checks small UI components by setting their fields, stepping frames and reading the result from
// the scene objects. The first fixture needs no input and calls the components directly; the
// second puts images on a canvas and sends pointer events through the engine's input, one frame
// per event. Many checks depend on time, with 60 frames to the second, so the frame counts are
// chosen to fall clearly before or after a delay or an animation's end. The menu tests also share
// the overlay manager, which holds the list of menus and remembers whether a touch has been noted.
class SmallWidgetsTest : public testing_support::WorldTest {
protected:
    // The object is inactive while the fields are filled in, so the component first becomes active
    // with its frames, loop and delay in place. The sprites are named f0, f1 and so on, which lets
    // a test read the shown frame from the image.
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
    // The anchors are the edges of the rectangle divided by the screen: 90 / 2400 = 0.0375 below
    // and (90 + 2220) / 2400 = 0.9625 above. The width fills the screen, giving 0 and 1.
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
        // Keeps the frame of completion, which divided by 60 gives seconds.
        completeFrame = engine::Time::frameCount();
    });
    Frames(30);
    EXPECT_EQ(completes, 1);
    // Three sprites at 0.05 s each take 0.15 s. The tolerance of 0.04 s allows for a little over
    // two rendered frames.
    EXPECT_NEAR(completeFrame / 60.0f, 0.15f, 0.04f);
    // The index stays on the last sprite, 2, and does not run on to 3 or wrap to 0.
    EXPECT_EQ(anim->frameIndex, 2);
    EXPECT_EQ(image->sprite()->name, "f2");
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(SmallWidgetsTest, ALoopingAnimationWrapsAndABackwardsOneWrapsToTheLast) {
    auto* anim = MakeAnimation(4, true);
    // A negative rate plays backwards, so a reset starts from the last sprite: 4 - 1 = 3.
    anim->framerate = -20;
    anim->ResetToBeginning();
    EXPECT_EQ(anim->frameIndex, 3);
    // From index 0 a backward step would lead to -1. Five frames are about 0.083 s, more than one
    // sprite's 0.05 s at a rate of 20, so the wrap is really exercised.
    anim->frameIndex = 0;
    Frames(5);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_GE(anim->frameIndex, 0);
    EXPECT_LT(anim->frameIndex, 4);
    // Zero speed freezes the picture where it is, without an index change.
    anim->speed = 0.0f;
    const int still = anim->frameIndex;
    Frames(10);
    EXPECT_EQ(anim->frameIndex, still);
}

TEST_F(SmallWidgetsTest, ADelayedAnimationStaysHiddenForItsDelay) {
    auto* anim = MakeAnimation(4, true, 1.0f);
    // 50 frames are about 0.83 s, inside the delay of 1 s; the 15 more below make 1.08 s, just
    // past it.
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
    // The star at index 2 is still shown for Set(2), so the number is the last index shown and not
    // a count of stars.
    EXPECT_TRUE(stars->starObjs[2]->activeSelf());
    EXPECT_FALSE(stars->starObjs[3]->activeSelf());
}

TEST_F(SmallWidgetsTest, GreyScaleReusesOneMaterialAndZeroRestoresTheNormalLook) {
    engine::GameObject* object = engine::GameObject::CreateUI("Icon");
    object->AddComponent<engine::Image>();
    auto* gray = object->AddComponent<ImageGrayScale>();
    // The call takes effect at once, while a change to the field grayScale is picked up in the
    // next frame.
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
    // Comparing pointers shows that the material was kept while the normal look was on, so
    // switching back and forth makes no new one.
    EXPECT_EQ(gray->material(), first);
}

TEST_F(SmallWidgetsTest, TheGradientAndTheScrollSetTheirMaterialsEachFrame) {
    engine::GameObject* object = engine::GameObject::CreateUI("Fx");
    auto* gradient = object->AddComponent<SpriteGradient>();
    gradient->material = std::make_shared<RenderMaterial>();
    gradient->color1 = {1, 0, 0, 1};
    gradient->color2 = {0, 0, 1, 0.5f};
    auto* renderer = object->AddComponent<MaterialRenderer>();
    // Two materials, so that scrolling the one at index 1 can be seen to leave index 0 untouched.
    renderer->materials = {std::make_shared<RenderMaterial>(), std::make_shared<RenderMaterial>()};
    auto* scroll = object->AddComponent<UVscroll>();
    scroll->materialId = 1;
    scroll->scrollSpeedY = -0.25f;
    Frames(60);
    EXPECT_EQ(gradient->material->colors.at("_Color"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(gradient->material->colors.at("_Color2"), (engine::Color{0, 0, 1, 0.5f}));
    EXPECT_TRUE(renderer->materials[0]->textureOffsets.empty());
    const engine::Vector2 offset = renderer->materials[1]->textureOffsets.at("_MainTex");
    // The offset is the total time multiplied by the speed, not a sum built up frame by frame. The
    // horizontal speed of 0.5 is the component's default, as the test sets just the vertical one.
    EXPECT_NEAR(offset.x, engine::Time::time() * 0.5f, 1e-5f);
    EXPECT_NEAR(offset.y, engine::Time::time() * -0.25f, 1e-5f);
    scroll->materialId = 5;  // no such material: nothing to scroll
    Frames(1);
}

// Widgets that react to touches, driven through the UI test kit.
class TouchWidgetsTest : public core_test::CoreWorldTest {
protected:
    void SetUp() override {
        engine::EventSystem::EnsureExists();
        canvas = testing_support::MakeCanvas();
        Frames(1);
    }
    // Each touch helper steps a frame after its event, so the event system handles one event
    // before the next arrives.
    void Down(engine::Vector2 at) {
        engine::Input::PointerDown(at);
        Frames(1);
    }
    void Move(engine::Vector2 to) {
        engine::Input::PointerMove(to);
        Frames(1);
    }
    void Up(engine::Vector2 at) {
        engine::Input::PointerUp(at);
        Frames(1);
    }
    // Makes a menu the manager knows about and leaves it hidden. Being in the manager's list is
    // what lets showing one menu close the others.
    OverlayObject* MakeMenu(const std::string& name, engine::Rect rect) {
        auto* image = testing_support::MakeImage(name, canvas->gameObject(), rect);
        auto* menu = image->gameObject()->AddComponent<OverlayObject>();
        OverlayObjectManager::Instance()->overlayObjs.emplace_back(menu);
        image->gameObject()->SetActive(false);
        return menu;
    }

    engine::Canvas* canvas = nullptr;
    testing_support::UiTestKit kit{world};
};

// Stands for a tutorial in progress at a chosen mission type, the two things the menus ask about
// before closing.
class GuideAt : public CoreLinks {
public:
    explicit GuideAt(MissionType type) : type_(type) {}
    bool HasGuide() const override { return true; }
    MissionType GuideMissionType() const override { return type_; }

private:
    MissionType type_;
};

TEST_F(TouchWidgetsTest, AShownMenuClosesWhenTheNextTouchThatBeganAfterItIsLifted) {
    OverlayObject* sort = MakeMenu("SortMenu", {0, 0, 200, 300});
    OverlayObject* battle = MakeMenu("BattleMenu", {300, 0, 200, 300});
    // Switched on directly and not through Show, so the manager has to find it in its list to
    // close it.
    battle->gameObject()->SetActive(true);
    sort->offset = {10, -20};
    sort->Show({400, 500, 0});
    EXPECT_TRUE(sort->isShown());
    EXPECT_FALSE(battle->isShown());  // one menu at a time
    // The offset is added to the requested point: 400 + 10 = 410 and 500 - 20 = 480.
    EXPECT_EQ(sort->transform()->position(), (engine::Vector3{410, 480, 0}));
    Frames(3);
    EXPECT_TRUE(sort->isShown());  // no touch yet
    Down({900, 900});              // far from the menu
    Move({950, 900});
    EXPECT_TRUE(sort->isShown());  // still held
    Up({950, 900});
    // The menu closes in the frame after the one that handled the release.
    Frames(1);
    EXPECT_FALSE(sort->isShown());
    // The noted touch has to be forgotten on closing, or it would count against the next menu
    // shown.
    EXPECT_FALSE(OverlayObjectManager::Instance()->isTouch);
}

TEST_F(TouchWidgetsTest, ATouchInProgressWhenShownOrExtendedDoesNotCloseTheMenu) {
    OverlayObject* menu = MakeMenu("Menu", {0, 0, 200, 300});
    Down({900, 900});
    menu->Show({100, 100, 0});  // shown during a touch that began before it
    // Lifting the finger that was already down must not count, or a menu opened by a press would
    // vanish when the press ends.
    Up({900, 900});
    Frames(2);
    EXPECT_TRUE(menu->isShown());
    Down({900, 900});
    // Called during a touch, this makes that touch not count either, so a menu can be extended by
    // pressing something outside it.
    OverlayObjectManager::Instance()->IsExtendMenu();
    Up({900, 900});
    Frames(2);
    EXPECT_TRUE(menu->isShown());
}

TEST_F(TouchWidgetsTest, MenusStayOpenWhileTheTutorialIsAtTheAccountSettings) {
    OverlayObject* menu = MakeMenu("Menu", {0, 0, 200, 300});
    GuideAt atAccount(MissionType::Setting_Account_Enter);
    CoreLinks::Set(&atAccount);
    menu->Show({100, 100, 0});
    Down({900, 900});
    Up({900, 900});
    Frames(2);
    // The touch is noted but the close is held back while the tutorial is at this step.
    EXPECT_TRUE(menu->isShown());
    GuideAt elsewhere(MissionType::Stage_Clear);
    CoreLinks::Set(&elsewhere);
    Frames(1);
    EXPECT_FALSE(menu->isShown());  // the touch noted before still closes it once the step is passed
    // Both links objects are locals of the test, so the global pointer is cleared before they go
    // out of scope.
    CoreLinks::Set(nullptr);
}

TEST_F(TouchWidgetsTest, ADraggedElementStretchesAlongTheDragAndPopsBackToItsPlace) {
    auto* image = testing_support::MakeImage("Piece", canvas->gameObject(), {100, 100, 100, 100});
    auto* stretch = image->gameObject()->AddComponent<DragStretch>();
    Frames(1);
    const engine::Vector2 center = kit.CenterOf(*image->gameObject());
    Down(center);
    EXPECT_TRUE(stretch->isPress);
    // The pointer travels 300 pixels, twice the limit of 150, so the stretch stays at its greatest
    // value of 2 along the drag.
    Move(center + engine::Vector2{300, 0});
    const engine::Vector3 scale = image->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f);  // d clamped at 150, angle 0
    EXPECT_FLOAT_EQ(scale.y, 1.0f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f);
    Up(center + engine::Vector2{300, 0});
    EXPECT_FALSE(stretch->isPress);
    Frames(60);  // the pop has ended
    // The rotation that pointed the element along the drag has to be gone as well as the stretch.
    EXPECT_EQ(image->transform()->localEulerAngles(), engine::Vector3{});
    EXPECT_NEAR(image->transform()->localScale().x, 1.0f, 1e-4f);
    const engine::Vector2 after = kit.CenterOf(*image->gameObject());
    EXPECT_NEAR(after.x, center.x, 1e-3f);  // back where it was, whatever pivot it rests with
    EXPECT_NEAR(after.y, center.y, 1e-3f);
}

TEST_F(TouchWidgetsTest, ResetStraightensAnElementThatWasNeverTouched) {
    auto* image = testing_support::MakeImage("Tile", canvas->gameObject(), {300, 300, 80, 80});
    auto* stretch = image->gameObject()->AddComponent<DragStretch>();
    Frames(1);
    const engine::Vector2 center = kit.CenterOf(*image->gameObject());
    // The scale and rotation are set by hand, with no press before them, so the reset cannot rely
    // on anything recorded at a touch.
    image->transform()->SetLocalScale({1.7f, 1.2f, 1});
    image->transform()->SetLocalEulerAngles({10, 20, 5});
    stretch->ResetRT();
    Frames(60);
    EXPECT_EQ(image->transform()->localEulerAngles(), engine::Vector3{});
    EXPECT_NEAR(kit.CenterOf(*image->gameObject()).x, center.x, 1e-3f);
}

TEST_F(TouchWidgetsTest, APressAnimationShrinksWhilePressedAndSpringsBackOnRelease) {
    auto* image = testing_support::MakeImage("Card", canvas->gameObject(), {100, 100, 200, 200});
    // Scaled before the component is added, so that 2 is the size it records. Pressing then gives
    // 2 * 0.9 = 1.8; a fixed target of 0.9 would fail here.
    image->transform()->SetLocalScale({2, 2, 1});
    auto* tweener = image->gameObject()->AddComponent<ButtonTweener>();
    Frames(1);
    const engine::Vector2 center = kit.CenterOf(*image->gameObject());
    Down(center);
    EXPECT_TRUE(tweener->isDown);
    Frames(30);
    EXPECT_NEAR(image->transform()->localScale().x, 1.8f, 1e-4f);  // the recorded scale times 0.9
    Up(center);
    EXPECT_FALSE(tweener->isDown);
    Frames(30);
    // The release returns to the recorded scale of 2, not to 1.
    EXPECT_NEAR(image->transform()->localScale().x, 2.0f, 1e-4f);
}

TEST_F(TouchWidgetsTest, AMovingAnimationWaitsItsDelayAndADisabledTweenerDoesNothing) {
    auto* image = testing_support::MakeImage("Tab", canvas->gameObject(), {100, 100, 200, 200});
    auto* tweener = image->gameObject()->AddComponent<ButtonTweener>();
    Frames(1);
    const engine::Vector3 home = image->transform()->localPosition();
    // The move goes 40 units up, lasting 0.2 s after a delay of 0.5 s. After 20 frames, 0.33 s, it
    // has not begun; after 50 frames, 0.83 s, it is past its end at 0.7 s.
    tweener->defaultEvent =
        ButtonTweener::Data{ButtonTweener::Type::MOVING, {}, {0, 40, 0}, 0.2f, engine::Ease::OutQuad, 0.5f};
    tweener->Play();
    Frames(20);
    EXPECT_EQ(image->transform()->localPosition(), home);  // still in its delay
    Frames(30);
    EXPECT_NEAR(image->transform()->localPosition().y, home.y + 40.0f, 1e-3f);
    tweener->SetEnabled(false);
    // This would bring the element back down by 40; the unchanged position below shows that a
    // disabled component ignores Play.
    tweener->Play(ButtonTweener::Data{ButtonTweener::Type::MOVING, {}, {0, -40, 0}});
    Frames(30);
    EXPECT_NEAR(image->transform()->localPosition().y, home.y + 40.0f, 1e-3f);
}

}  // namespace
