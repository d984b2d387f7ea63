// Scroll view positions: normalized position both ways, drags clamped at the edges, elastic return,
// and the wheel.
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "support/WorldFixture.h"
#include "support/ui/UiFactory.h"
#include "support/ui/UiTestKit.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Builds a view 300 high with content 1000 high, so the content can travel 700. Each test moves it
// by position, drag or wheel and reads the result through ContentY, which is 0 at the top and
// grows as the content moves up.
class ScrollRectTest : public WorldTest {
protected:
    void SetUp() override {
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage("View", canvas->gameObject(), {0, 0, 200, 300});
        view->gameObject()->AddComponent<Mask>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // Content 1000 high, anchored to the top of the view.
        GameObject* content = GameObject::CreateUI("Content", view->gameObject());
        RectTransform* rt = content->rectTransform();
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 1});
        // The horizontal anchors span the view, so a width of 0 means no difference from the
        // view's width. The vertical anchors coincide, so 1000 is the height itself.
        rt->SetSizeDelta({0, 1000});
        rt->SetAnchoredPosition({0, 0});
        scroll->SetContent(rt);
        Frames(1);
    }
    float ContentY() const { return scroll->content()->anchoredPosition().y; }
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionMapsTopToOneAndBottomToZero) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 700.0f);
    // Halfway is (1 - 0.5) * 700 = 350.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentY(), 350.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-5f);
}

TEST_F(ScrollRectTest, ClampedDragStopsAtTheEnds) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // Without inertia the content stays where the drag left it, so exact values can be compared.
    scroll->SetInertia(false);
    UiTestKit kit(world);
    kit.DragBetween({100, 50}, {100, 250}, 4);  // content follows the finger up
    EXPECT_FLOAT_EQ(ContentY(), 200.0f);
    // Starting at 200, another 1200 would give 1400; the clamp holds it at 700.
    kit.DragBetween({100, 50}, {100, 1250}, 4);
    EXPECT_FLOAT_EQ(ContentY(), 700.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollRectTest, ElasticOverscrollReturnsAndInertiaCarriesOn) {
    UiTestKit kit(world);
    // Movement type and inertia are not set here, so this test depends on the defaults being
    // elastic with inertia on.
    kit.DragBetween({100, 250}, {100, 150}, 2);  // pulled down past the top
    EXPECT_LT(ContentY(), 0.0f);
    EXPECT_GT(ContentY(), -100.0f);  // rubber band: less than the finger moved
    kit.Frames(120);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);

    kit.DragBetween({100, 50}, {100, 250}, 2);  // a fling upwards keeps going after release
    const float released = ContentY();
    kit.Frames(10);
    EXPECT_GT(ContentY(), released);
    kit.Frames(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
    // The fling may run past the bottom edge at 700, but must have settled back to within half a
    // unit.
    EXPECT_LE(ContentY(), 700.5f);
}

TEST_F(ScrollRectTest, WheelScrollsTheContent) {
    scroll->SetScrollSensitivity(20.0f);
    UiTestKit kit(world);
    // Three steps at sensitivity 20 move the content by 60; a negative wheel value raises it,
    // towards the bottom of the list.
    kit.Scroll({100, 150}, {0, -3});
    EXPECT_FLOAT_EQ(ContentY(), 60.0f);
}

}  // namespace
