// Input: injected events become the next frame's state; presses within one frame are not lost.
#include "engine/Input.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::WorldTest;

namespace {

using InputTest = WorldTest;

// Events sent between frames wait until the next Frames(1), which turns them into state. The down
// and up edges last one frame, while GetKey stays true from the frame of the press until the frame
// that handles the release.
TEST_F(InputTest, KeyDownHoldsForOneFrame) {
    Input::KeyDown(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));  // not before the frame begins
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::KeyUp(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));

    // PressKey puts a press and a release into the same frame, so both edges must show up
    // together.
    Input::PressKey(KeyCode::Menu);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Menu));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Menu));
}

TEST_F(InputTest, PointerIsTouchZeroThroughPressMoveAndRelease) {
    Input::PointerDown({100, 200});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::PointerMove({130, 190});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is new minus old position: (130 - 100, 190 - 200) = (30, -10).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // A frame without pointer events keeps the touch alive but turns Moved into Stationary.
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::PointerUp({130, 190});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An ended touch is still listed during its Ended frame and goes away one frame later. The
    // mouse position outlives it.
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), (Vector2{130, 190}));
}

TEST_F(InputTest, ATapWithinOneFrameKeepsBothEventsInOrder) {
    Input::PointerDown({5, 5});
    Input::PointerUp({5, 5});
    Input::PointerDown({9, 9}, 1);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(events[2].pointerId, 1);
    // Pointer 0 has ended but still counts in this frame, next to the new pointer 1. One frame
    // later only pointer 1 is left.
    EXPECT_EQ(Input::touchCount(), 2);
    Frames(1);
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
