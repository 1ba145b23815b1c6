/*
 * Checks how presses, moves and releases fed to Input become the list of pointers for a frame.
 * Several events between two BeginFrame calls are folded into one phase, one position and one
 * delta per pointer, and an ended pointer stays listed for one frame before it goes. The mouse
 * joins the same list as pointer 0 while its left button is down, and touches get ids from 1
 * upwards through a separate mapping. The tests feed events, call BeginFrame and then read the
 * list, since the published pointers change at that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::MouseButton;
using engine::Pointer;
using engine::PointerPhase;

// Returns a reference into Input's own list, so the tests call it afresh after a BeginFrame
// instead of keeping the result. The count uses EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value.
const Pointer& Only(const Input& input) {
    EXPECT_EQ(input.Pointers().size(), 1u);
    return input.Pointers().front();
}

TEST(InputPointers, PhasesAndDeltasAcrossFrames) {
    Input input;
    input.PointerDown(1, {10, 10});
    input.PointerMove(1, {12, 11});  // moves in the frame it began keep it Began
    input.BeginFrame();
    EXPECT_EQ(Only(input).phase, PointerPhase::Began);
    EXPECT_EQ(Only(input).position, glm::vec2(12, 11));
    EXPECT_EQ(Only(input).startPosition, glm::vec2(10, 10));
    // The pointer moved by (2, 1) since it went down, yet a pointer that has just begun reports no
    // delta. The movement can still be seen as position minus startPosition.
    EXPECT_EQ(Only(input).delta, glm::vec2(0, 0));

    input.BeginFrame();
    EXPECT_EQ(Only(input).phase, PointerPhase::Stationary);

    input.PointerMove(1, {15, 12});
    input.PointerMove(1, {20, 14});
    input.BeginFrame();
    EXPECT_EQ(Only(input).phase, PointerPhase::Moved);
    // The delta runs from the last published position to the newest one: (20, 14) minus (12, 11)
    // is (8, 3). The stop at (15, 12) between them is not reported.
    EXPECT_EQ(Only(input).delta, glm::vec2(8, 3));

    input.PointerMove(1, {20, 14});  // a move to where it already is
    input.BeginFrame();
    EXPECT_EQ(Only(input).phase, PointerPhase::Stationary);
    EXPECT_EQ(Only(input).delta, glm::vec2(0, 0));

    // A release carries its own position, so the last bit of travel, from x 20 to 25, is reported
    // together with Ended.
    input.PointerUp(1, {25, 14});
    input.BeginFrame();
    EXPECT_EQ(Only(input).phase, PointerPhase::Ended);
    EXPECT_EQ(Only(input).delta, glm::vec2(5, 0));

    input.BeginFrame();
    EXPECT_TRUE(input.Pointers().empty());
}

// Down and up arrive before the same BeginFrame. Showing just the end would hide the tap from code
// that waits for Began, so the end is held back one frame and keeps the release position (51, 60).
TEST(InputPointers, TapBetweenFramesBeginsThenEnds) {
    Input input;
    input.PointerDown(2, {50, 60});
    input.PointerUp(2, {51, 60});
    input.BeginFrame();
    EXPECT_EQ(Only(input).phase, PointerPhase::Began);
    input.BeginFrame();
    EXPECT_EQ(Only(input).phase, PointerPhase::Ended);
    EXPECT_EQ(Only(input).position, glm::vec2(51, 60));
    input.BeginFrame();
    EXPECT_TRUE(input.Pointers().empty());
}

// One list entry cannot be both Ended and Began. The second press is kept back until the end of
// the first has had its frame, and then begins at its own position (9, 9).
TEST(InputPointers, SameIdPressedAgainAfterItsEndWaitsAFrame) {
    Input input;
    input.PointerDown(1, {0, 0});
    input.BeginFrame();
    input.PointerUp(1, {1, 0});
    input.PointerDown(1, {9, 9});
    input.BeginFrame();
    EXPECT_EQ(Only(input).phase, PointerPhase::Ended);
    input.BeginFrame();
    EXPECT_EQ(Only(input).phase, PointerPhase::Began);
    EXPECT_EQ(Only(input).position, glm::vec2(9, 9));
}

TEST(InputPointers, MovesAndReleasesOfUnknownPointersAreIgnored) {
    Input input;
    input.PointerMove(3, {1, 1});
    input.PointerUp(4, {1, 1});
    input.BeginFrame();
    EXPECT_TRUE(input.Pointers().empty());
    EXPECT_EQ(input.FindPointer(3), nullptr);
}

// The ids are fed as 3, 1, 2 and must come out as 1, 2, 3, so the order does not depend on which
// finger landed first.
TEST(InputPointers, SeveralPointersAreOrderedById) {
    Input input;
    input.PointerDown(3, {3, 3});
    input.PointerDown(1, {1, 1});
    input.PointerDown(2, {2, 2});
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(input.Pointers()[static_cast<std::size_t>(i)].id, i + 1);
    ASSERT_NE(input.FindPointer(2), nullptr);
    EXPECT_EQ(input.FindPointer(2)->position, glm::vec2(2, 2));
}

TEST(InputPointers, MouseIsPointerZeroWhileTheLeftButtonIsDown) {
    Input input;
    input.MoveMouse({5, 5}, {5, 5});  // hovering makes no pointer
    // A right press updates the mouse position and the button state but makes no pointer.
    input.PressMouseButton(MouseButton::Right, {5, 5});
    input.BeginFrame();
    EXPECT_TRUE(input.Pointers().empty());
    EXPECT_EQ(input.MousePosition(), glm::vec2(5, 5));

    input.PressMouseButton(MouseButton::Left, {6, 5});
    input.MoveMouse({10, 8}, {4, 3});
    input.BeginFrame();
    ASSERT_NE(input.FindPointer(Input::kMousePointerId), nullptr);
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Began);
    // The pointer starts where the button went down, (6, 5), even though the mouse had reached
    // (10, 8) before the frame began.
    EXPECT_EQ(input.FindPointer(0)->startPosition, glm::vec2(6, 5));

    input.MoveMouse({14, 8}, {4, 0});
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Moved);
    EXPECT_EQ(input.FindPointer(0)->delta, glm::vec2(4, 0));

    input.ReleaseMouseButton(MouseButton::Left, {14, 8});
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Ended);
}

// The delta is the sum of the relative motions, (3, -1) plus (2, 0), and is not worked out from
// the positions. The next frame clears delta and wheel, while the position stays because it is a
// state and not a movement.
TEST(InputPointers, MouseDeltaAndWheelSumOverOneFrameOnly) {
    Input input;
    input.MoveMouse({10, 10}, {3, -1});
    input.MoveMouse({12, 10}, {2, 0});
    input.ScrollMouse({0, 1});
    input.ScrollMouse({0, 0.5f});
    input.BeginFrame();
    EXPECT_EQ(input.MouseDelta(), glm::vec2(5, -1));
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0, 1.5f));
    EXPECT_EQ(input.MousePosition(), glm::vec2(12, 10));
    input.BeginFrame();
    EXPECT_EQ(input.MouseDelta(), glm::vec2(0, 0));
    EXPECT_EQ(input.MouseWheel(), glm::vec2(0, 0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(12, 10));
}

// A touch is known by its device and finger together, and asking again for the same pair gives the
// same id. FindTouchPointerId looks without assigning and gives -1 for an unknown pair.
TEST(InputPointers, TouchIdsStartAtOneAndAreReusedOnlyWhenFree) {
    Input input;
    const int first = input.TouchPointerId(7, 100);
    const int second = input.TouchPointerId(7, 200);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(input.TouchPointerId(7, 100), 1);
    EXPECT_EQ(input.FindTouchPointerId(7, 200), 2);
    EXPECT_EQ(input.FindTouchPointerId(8, 100), -1);
    input.PointerDown(first, {0, 0});
    input.PointerDown(second, {0, 0});
    input.BeginFrame();

    // The release hands back the id the finger had, so the caller can still end that pointer. The
    // mapping is gone afterwards, hence -1 the second time.
    EXPECT_EQ(input.ReleaseTouchPointerId(7, 100), 1);
    EXPECT_EQ(input.ReleaseTouchPointerId(7, 100), -1);
    input.PointerUp(first, {0, 0});
    // Pointer 1 is still ending, so a new finger gets another id.
    EXPECT_EQ(input.TouchPointerId(7, 300), 3);
    // The first frame publishes pointer 1 as Ended and the second removes it. Only then is id 1
    // free, while 2 and 3 are still taken.
    input.BeginFrame();
    input.BeginFrame();
    EXPECT_EQ(input.TouchPointerId(7, 400), 1);
}

}  // namespace
