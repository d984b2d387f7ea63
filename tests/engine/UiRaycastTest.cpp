// The UI raycast picks the topmost target (canvas order, sibling order, canvas groups, masks), and a
// press becomes a click or a drag by the threshold.
#include "engine/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "support/WorldFixture.h"
#include "support/ui/UiFactory.h"
#include "support/ui/UiTestKit.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace testing_support;

namespace {

// Builds small canvases and checks which element a point hits and what a press on it turns into.
// The hit tests ask TopAt, which updates the canvases and reads the first raycast result. The
// click and drag tests send pointer input through UiTestKit or Input instead, after a first frame
// has run on the new elements. Rectangles and points share one coordinate space with y pointing
// up.
class UiRaycastTest : public WorldTest {
protected:
    // Relies on RaycastAll sorting its hits topmost first. The canvases are updated before the
    // raycast because the tests create or change elements without running a frame. Returns null
    // when nothing is hit, so compare with nullptr before asking for a name where a miss is
    // possible.
    GameObject* TopAt(Vector2 p) {
        Canvas::ForceUpdateCanvases();
        auto hits = EventSystem::current()->RaycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
};

TEST_F(UiRaycastTest, LaterSiblingAndHigherCanvasWin) {
    Canvas* back = MakeCanvas("Back", 5);
    Canvas* front = MakeCanvas("Front", 0);
    MakeImage("A", back->gameObject(), {0, 0, 200, 200});
    MakeImage("B", back->gameObject(), {100, 100, 200, 200});
    MakeImage("Low", front->gameObject(), {150, 150, 20, 20});

    // A covers 0 to 200 and B covers 100 to 300 on both axes, so only A lies under this point.
    EXPECT_EQ(TopAt({50, 50})->name(), "A");
    EXPECT_EQ(TopAt({150, 120})->name(), "B");  // later sibling over earlier
    EXPECT_EQ(TopAt({160, 160})->name(), "B");  // sorting order 5 over 0
    // Now below the front canvas at 0. The new order must count at the next raycast, and Low wins
    // although B still covers the point.
    back->SetSortingOrder(-1);
    EXPECT_EQ(TopAt({160, 160})->name(), "Low");
    EXPECT_EQ(TopAt({900, 900}), nullptr);
}

TEST_F(UiRaycastTest, CanvasGroupsAndRaycastTargetsLetRaysThrough) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Under", canvas->gameObject(), {0, 0, 300, 300});
    // The panel has no image of its own, so a ray that gets past Over lands on Under.
    GameObject* panel = MakeElement("Panel", canvas->gameObject(), {0, 0, 300, 300});
    Image* over = MakeImage("Over", panel, {0, 0, 100, 100});
    auto* group = panel->AddComponent<CanvasGroup>();

    EXPECT_EQ(TopAt({50, 50})->name(), "Over");
    // Set on the panel's group, yet it takes the child image out of the raycast.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopAt({50, 50})->name(), "Under");
    group->SetBlocksRaycasts(true);
    group->SetAlpha(0.0f);  // invisible but still blocking, as a blocker panel relies on
    EXPECT_EQ(TopAt({50, 50})->name(), "Over");
    over->SetRaycastTarget(false);
    EXPECT_EQ(TopAt({50, 50})->name(), "Under");
    // Restored so that the next result comes from the inactive panel alone.
    over->SetRaycastTarget(true);
    panel->SetActive(false);
    EXPECT_EQ(TopAt({50, 50})->name(), "Under");
}

TEST_F(UiRaycastTest, MaskClipsChildrenOutsideIt) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("View", canvas->gameObject(), {0, 0, 100, 100});
    view->gameObject()->AddComponent<Mask>();
    MakeImage("Row", view->gameObject(), {0, 50, 100, 100});  // half of it sticks out above
    EXPECT_EQ(TopAt({50, 75})->name(), "Row");
    // Row reaches from y 50 to 150, but the mask ends at 100. The point lies inside Row's own
    // rectangle and still hits nothing.
    EXPECT_EQ(TopAt({50, 125}), nullptr);
}

TEST_F(UiRaycastTest, ClickBelowThresholdDragAboveIt) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Ok", canvas->gameObject(), {0, 0, 400, 400}, &clicks);
    Frames(1);
    EventSystem::current()->SetPixelDragThreshold(10);
    UiTestKit kit(world);

    kit.DragBetween({100, 100}, {108, 100}, 2);  // 8 px: still a click
    EXPECT_EQ(clicks, 1);
    kit.DragBetween({100, 100}, {100, 112}, 2);  // 12 px, but the button takes no drags: a click
    EXPECT_EQ(clicks, 2);
}

// Counts drag events on the element it is added to. The button inside the list handles no drags,
// so they reach the list as its ancestor.
struct DragProbe : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    int begins = 0, drags = 0, ends = 0;
    void OnBeginDrag(PointerEventData&) override { ++begins; }
    void OnDrag(PointerEventData&) override { ++drags; }
    void OnEndDrag(PointerEventData&) override { ++ends; }
};

TEST_F(UiRaycastTest, DragPastThresholdCancelsTheChildsClick) {
    Canvas* canvas = MakeCanvas();
    Image* list = MakeImage("List", canvas->gameObject(), {0, 0, 400, 400});
    auto* probe = list->gameObject()->AddComponent<DragProbe>();
    int clicks = 0;
    MakeButton("Row", list->gameObject(), {0, 0, 400, 100}, &clicks);
    Frames(1);
    EventSystem::current()->SetPixelDragThreshold(10);
    UiTestKit kit(world);

    // 6 px stay under the threshold of 10: the button gets its click and the list hears nothing.
    kit.DragBetween({50, 50}, {50, 56}, 3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->begins, 0);

    // 40 px pass the threshold, so the list takes over the press and the button's click is
    // dropped; clicks stays at 1 from before.
    kit.DragBetween({50, 50}, {50, 90}, 4);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->begins, 1);
    // A lower bound, since the number of drag events depends on which move crosses the threshold.
    // Begin and end must come exactly once.
    EXPECT_GE(probe->drags, 3);
    EXPECT_EQ(probe->ends, 1);
}

TEST_F(UiRaycastTest, ButtonHonoursInteractableAndGroups) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("Ok", canvas->gameObject(), {0, 0, 100, 100}, &clicks);
    Frames(1);
    UiTestKit kit(world);
    kit.ClickAt({50, 50});
    button->SetInteractable(false);
    kit.ClickAt({50, 50});
    // Switched back on so that only the canvas group can stop the third click. Of the three
    // clicks, just the first counts.
    button->SetInteractable(true);
    canvas->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    kit.ClickAt({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiRaycastTest, PointerOverUiAndDestroyedPressTarget) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("Ok", canvas->gameObject(), {0, 0, 100, 100}, &clicks);
    Frames(1);
    Input::PointerDown({50, 50});
    // The press is handled in this frame, so the button is already the pressed object when it is
    // destroyed.
    Frames(1);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
    GameObject::Destroy(button->gameObject());
    Frames(1);
    Input::PointerUp({50, 50});
    Frames(1);  // the pressed object is gone: nothing to click, nothing breaks
    EXPECT_EQ(clicks, 0);
    // With the button gone the pointer is over nothing, so the remembered hover must be cleared
    // too.
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
}

}  // namespace
