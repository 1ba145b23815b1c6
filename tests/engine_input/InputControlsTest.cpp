/*
 * Checks how Input turns raw keys, pad buttons, stick axes and mouse motion into movement, looking
 * and player actions. Each test follows the same order: feed events into a fresh Input, call
 * BeginFrame, then read the results for that frame. Tables of named cases cover the movement keys,
 * the stick dead zone and the action keys, while single tests cover combinations, limits and odd
 * time steps. Raw y values grow downwards, but MoveAxis and LookDelta report up as positive, so
 * several expected values have the opposite sign to their input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::MouseButton;

// Compares with a small tolerance, since normalising and rescaling leave rounding errors.
void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

// The keys are pressed together before a single frame. Pad buttons can be listed too, under their
// "Gamepad..." names.
struct MoveCase {
    const char* name;
    std::vector<std::string> keys;
    glm::vec2 expected;
};

class MoveAxisFromKeys : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveAxisFromKeys, GivesTheDirection) {
    Input input;
    for (const std::string& key : GetParam().keys) input.PressKey(key);
    input.BeginFrame();
    ExpectNear(input.MoveAxis(), GetParam().expected);
}

// One over the square root of two: the direction (1, 1) scaled back to length 1.
constexpr float kDiagonal = 0.70710678f;

// The lambda makes the case name part of the test name, so names must be unique and hold only
// letters, digits or underscores. W with Up must give 1 and not 2, so keys for the same direction
// count once, while W with S sums to zero.
INSTANTIATE_TEST_SUITE_P(Input, MoveAxisFromKeys,
                         ::testing::Values(MoveCase{"Nothing", {}, {0, 0}}, MoveCase{"W", {"W"}, {0, 1}},
                                           MoveCase{"S", {"S"}, {0, -1}}, MoveCase{"A", {"A"}, {-1, 0}},
                                           MoveCase{"D", {"D"}, {1, 0}}, MoveCase{"Up", {"Up"}, {0, 1}},
                                           MoveCase{"Left", {"Left"}, {-1, 0}},
                                           MoveCase{
                                               "DiagonalIsNotFaster", {"W", "D"}, {kDiagonal, kDiagonal}},
                                           MoveCase{"OppositesCancel", {"W", "S"}, {0, 0}},
                                           MoveCase{"KeyAndArrowDoNotAdd", {"W", "Up"}, {0, 1}},
                                           MoveCase{"Dpad", {"GamepadDpadLeft"}, {-1, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

// Raw values are as the pad reports them. LeftStick and RightStick keep that sign of y, as
// FullTilt shows with -1 in and -1 out.
struct StickCase {
    const char* name;
    glm::vec2 raw;
    glm::vec2 expected;
};

class StickDeadZone : public ::testing::TestWithParam<StickCase> {};

// The zone is measured on the length of the tilt, not on each axis, and the rest is stretched back
// to 0..1. A tilt of 0.6 gives (0.6 - 0.2) / (1 - 0.2) = 0.5. The diagonal (0.48, 0.36) also has
// length 0.6, so it becomes (0.4, 0.3) with its direction kept. Without the stretch, movement
// would jump from 0 to 0.2 at the edge of the zone.
TEST_P(StickDeadZone, IsRadialAndRescaled) {
    Input input;  // dead zone 0.2
    input.SetGamepadAxis(1, GamepadAxis::LeftX, GetParam().raw.x);
    input.SetGamepadAxis(1, GamepadAxis::LeftY, GetParam().raw.y);
    input.SetGamepadAxis(1, GamepadAxis::RightX, GetParam().raw.x);
    input.SetGamepadAxis(1, GamepadAxis::RightY, GetParam().raw.y);
    input.BeginFrame();
    ExpectNear(input.LeftStick(), GetParam().expected);
    ExpectNear(input.RightStick(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Input, StickDeadZone,
                         ::testing::Values(StickCase{"Rest", {0, 0}, {0, 0}},
                                           StickCase{"DriftInside", {0.12f, -0.1f}, {0, 0}},
                                           StickCase{"EdgeOfTheZone", {0.2f, 0}, {0, 0}},
                                           StickCase{"HalfwayOut", {0.6f, 0}, {0.5f, 0}},
                                           StickCase{"FullTilt", {0, -1}, {0, -1}},
                                           StickCase{"DiagonalKeepsDirection", {0.48f, 0.36f}, {0.4f, 0.3f}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(InputControls, LeftStickMovesWithUpAsForwardAndKeysAddUpToLengthOne) {
    Input input;
    input.SetGamepadAxis(1, GamepadAxis::LeftY, -1.0f);  // pushed away from the player
    input.BeginFrame();
    ExpectNear(input.MoveAxis(), {0, 1});
    // The stick keeps its value across frames until a new one is set, so this adds (1, 0) to (0,
    // 1) and the sum is cut back to length 1.
    input.PressKey("D");
    input.BeginFrame();
    ExpectNear(input.MoveAxis(), {kDiagonal, kDiagonal});
}

TEST(InputControls, DeadZoneCanBeChangedWithinLimits) {
    Input input;
    input.SetStickDeadZone(0.5f);
    input.SetGamepadAxis(1, GamepadAxis::LeftX, 0.4f);
    input.BeginFrame();
    ExpectNear(input.LeftStick(), {0, 0});
    // A negative zone is raised to 0. The next read already uses it without another BeginFrame, so
    // the zone is applied when the stick is read and not when the frame starts.
    input.SetStickDeadZone(-1.0f);
    EXPECT_FLOAT_EQ(input.StickDeadZone(), 0.0f);
    ExpectNear(input.LeftStick(), {0.4f, 0});
    // NaN fails every ordered comparison, so a range check alone may let it through; here it
    // brings back the default.
    input.SetStickDeadZone(std::nanf(""));
    EXPECT_FLOAT_EQ(input.StickDeadZone(), Input::kDefaultDeadZone);
}

TEST(InputControls, LookDeltaTakesMouseMotionOnlyWhileRightHeldOrCaptured) {
    Input input;
    // The first argument is the position and the second the motion. With no button held the motion
    // is dropped, and the expected value two frames on shows that it is not saved up for later.
    input.MoveMouse({110, 96}, {10, -4});
    input.BeginFrame();
    ExpectNear(input.LookDelta(1.0f / 60.0f), {0, 0});

    // Pressed in the same frame as the motion, which is enough for that motion to count. Mouse
    // motion is not multiplied by the time step: 10 units stay 10 at 1/60 second.
    input.PressMouseButton(MouseButton::Right, {110, 96});
    input.MoveMouse({120, 100}, {10, 4});
    input.BeginFrame();
    ExpectNear(input.LookDelta(1.0f / 60.0f), {10, -4});  // y up

    // Released first, so that capture alone must let the next motion through.
    input.ReleaseMouseButton(MouseButton::Right, {120, 100});
    input.SetPointerCaptured(true);
    input.MoveMouse({120, 100}, {-3, -2});  // captured: the position stands, motion keeps coming
    input.BeginFrame();
    ExpectNear(input.LookDelta(1.0f / 60.0f), {-3, 2});
}

TEST(InputControls, RightStickLooksAtItsSpeedPerSecond) {
    Input input;
    input.SetLookStickSpeed(600.0f);
    input.SetGamepadAxis(1, GamepadAxis::RightX, 1.0f);
    // The tilt (1, 0.1) is slightly longer than 1. If its length were not capped after the dead
    // zone, x would come to about 300.4 in half a second and break the upper bound of 300 below.
    input.SetGamepadAxis(1, GamepadAxis::RightY, 0.1f);  // pulled slightly towards the player
    input.BeginFrame();
    const glm::vec2 half = input.LookDelta(0.5f);
    const glm::vec2 quarter = input.LookDelta(0.25f);
    // Stick looking is a rate, so half the time must give half the turn, and turning speed does
    // not depend on the frame rate.
    EXPECT_NEAR(half.x, 2.0f * quarter.x, 1e-3f);
    EXPECT_GT(half.x, 290.0f);
    EXPECT_LE(half.x, 300.0f);
    EXPECT_LT(half.y, 0.0f);  // stick pulled down looks down
    // A negative or NaN time step gives no turn; otherwise the view could swing backwards or
    // become NaN.
    ExpectNear(input.LookDelta(-1.0f), {0, 0});
    ExpectNear(input.LookDelta(std::nanf("")), {0, 0});
}

// The three flags state what the key must trigger and also what it must not, so a key bound to two
// actions by mistake fails.
struct ActionCase {
    const char* name;
    const char* key;  // a key name or a "Gamepad..." button name
    bool sprint;
    bool interact;
    bool pause;
};

class PlayerActions : public ::testing::TestWithParam<ActionCase> {};

// Runs two frames without releasing the key. The first sees the press itself; by the second the
// press is old, and only the held state remains.
TEST_P(PlayerActions, FireFromTheirKeysAndButtons) {
    Input input;
    input.PressKey(GetParam().key);
    input.BeginFrame();
    EXPECT_EQ(input.IsSprintHeld(), GetParam().sprint);
    EXPECT_EQ(input.IsInteractPressed(), GetParam().interact);
    EXPECT_EQ(input.IsPausePressed(), GetParam().pause);
    // Interact and pause fire once; sprint lasts while held.
    input.BeginFrame();
    EXPECT_EQ(input.IsSprintHeld(), GetParam().sprint);
    EXPECT_FALSE(input.IsInteractPressed());
    EXPECT_FALSE(input.IsPausePressed());
}

// "Q" is the control row: a key with no binding here must trigger none of the three.
INSTANTIATE_TEST_SUITE_P(Input, PlayerActions,
                         ::testing::Values(ActionCase{"LeftShift", "LeftShift", true, false, false},
                                           ActionCase{"PadLeftStick", "GamepadLeftStick", true, false, false},
                                           ActionCase{"E", "E", false, true, false},
                                           ActionCase{"PadA", "GamepadA", false, true, false},
                                           ActionCase{"Escape", "Escape", false, false, true},
                                           ActionCase{"PhoneBack", "Back", false, false, true},
                                           ActionCase{"PadStart", "GamepadStart", false, false, true},
                                           ActionCase{"Other", "Q", false, false, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// Uses the typed button call instead of a key name, and pad 2 instead of the pad 1 used for the
// sticks, so actions must not be tied to the first pad. Two buttons in one frame must both be
// seen.
TEST(InputControls, PadButtonsDriveActionsThroughTheirOwnFeed) {
    Input input;
    input.PressGamepadButton(2, GamepadButton::A);
    input.PressGamepadButton(2, GamepadButton::Start);
    input.BeginFrame();
    EXPECT_TRUE(input.IsInteractPressed());
    EXPECT_TRUE(input.IsPausePressed());
}

}  // namespace
