/*
 * Feeds an Input object by hand, with no window and no SDL, and reads back keys, mouse buttons and
 * gamepads the way game code would. Fed changes are held until BeginFrame, which turns them into
 * the down, held and up answers for one frame, so a test alternates between feeding, BeginFrame
 * and checking. Mouse and pad buttons end up in the same named key state as the keyboard, which
 * lets a test feed through one interface and read through another. A table of cases covers the
 * timing of a single key, and the separate tests cover names, ReleaseAll, and how several pads are
 * merged and disconnected.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace {

using engine::GamepadButton;
using engine::Input;
using engine::MouseButton;

// One key driven through frames. Each frame's feed is a string of 'P' (press), 'R' (release)
// and 'T' (tap) applied before BeginFrame; each expectation is down/held/up as "DHU" with '-'
// for false.
struct KeyCase {
    const char* name;
    std::vector<std::string> feeds;
    std::vector<std::string> expected;
};

// Packs the three answers into one string so that a failed check shows the whole key state at
// once. A fresh press reads "DH-", and a key that is merely still down reads "-H-".
std::string State(const Input& input, const std::string& key) {
    std::string s;
    s += input.GetKeyDown(key) ? 'D' : '-';
    s += input.GetKey(key) ? 'H' : '-';
    s += input.GetKeyUp(key) ? 'U' : '-';
    return s;
}

class KeyFrames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFrames, DownHeldUpPerFrame) {
    Input input;
    const KeyCase& c = GetParam();
    // The loop below indexes both lists with one counter, so lists of different lengths must end
    // the test here.
    ASSERT_EQ(c.feeds.size(), c.expected.size());
    for (std::size_t frame = 0; frame < c.feeds.size(); ++frame) {
        for (char op : c.feeds[frame]) {
            if (op == 'P') input.PressKey("E");
            if (op == 'R') input.ReleaseKey("E");
            if (op == 'T') input.TapKey("E");
        }
        // An empty feed still gets its BeginFrame, which is how a case lets a frame pass without
        // new input.
        input.BeginFrame();
        EXPECT_EQ(State(input, "E"), c.expected[frame]) << "frame " << frame;
    }
}

// Transitions must not be lost when they fall between two frames. "PR" before one BeginFrame gives
// "DH-" and then "--U": the press is shown first and the release is put off to the next frame. For
// a key already held, "RP" gives "DHU", since it went up and came down again within the frame. "T"
// then "P" gives the same "DHU", because the tap's postponed release meets the new press in the
// second frame.
INSTANTIATE_TEST_SUITE_P(
    Input, KeyFrames,
    ::testing::Values(KeyCase{"PressHoldRelease", {"P", "", "R", ""}, {"DH-", "-H-", "--U", "---"}},
                      KeyCase{"TapIsDownOneFrameUpTheNext", {"T", "", ""}, {"DH-", "--U", "---"}},
                      KeyCase{"PressAndReleaseBetweenFrames", {"PR", ""}, {"DH-", "--U"}},
                      KeyCase{"PressOfAHeldKeyIsARepeat", {"P", "P", "R"}, {"DH-", "-H-", "--U"}},
                      KeyCase{"ReleaseWithoutPressDoesNothing", {"R", ""}, {"---", "---"}},
                      KeyCase{"ReleaseAndPressAgainInOneFrame", {"P", "RP", ""}, {"DH-", "DHU", "-H-"}},
                      KeyCase{"TwoTapsInOneFrameCountOnce", {"PRPR", ""}, {"DH-", "--U"}},
                      KeyCase{"TapThenPressBeforeTheNextFrame", {"T", "P", ""}, {"DH-", "DHU", "-H-"}}),
    [](const auto& param) { return std::string(param.param.name); });

// The key is pressed as "escape" and found as "Escape" and "ESCAPE". Pressing the empty name must
// not create a key that a later lookup of "" would report as held.
TEST(InputKeys, NamesIgnoreCaseAndEmptyNamesAreIgnored) {
    Input input;
    input.PressKey("escape");
    input.PressKey("");
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown("Escape"));
    EXPECT_TRUE(input.GetKey("ESCAPE"));
    EXPECT_FALSE(input.GetKey(""));
}

// A right mouse press can be read as the key "MouseRight", and tapping the key "GamepadA" reads
// back as pad button A. Renaming either key therefore also breaks code that uses the string form.
TEST(InputKeys, MouseAndPadButtonsShareTheKeyState) {
    Input input;
    input.PressMouseButton(MouseButton::Right, {5, 5});
    input.PressGamepadButton(3, GamepadButton::Start);
    input.TapKey("GamepadA");  // the console can press a pad button
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(input.GetKey("MouseRight"));
    EXPECT_TRUE(input.GetButtonDown(GamepadButton::Start));
    EXPECT_TRUE(input.GetButtonDown(GamepadButton::A));
    input.ReleaseMouseButton(MouseButton::Right, {5, 5});
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
    EXPECT_TRUE(input.GetButton(GamepadButton::Start));
    // Nobody released A by hand: its tap supplies the release, which shows one frame after the
    // press. Start was pressed without a release and stays held.
    EXPECT_TRUE(input.GetButtonUp(GamepadButton::A));
}

TEST(InputKeys, ReleaseAllLetsGoOfKeysButtonsAndPointers) {
    Input input;
    input.PressKey("W");
    input.PressMouseButton(MouseButton::Left, {10, 20});
    input.PressGamepadButton(1, GamepadButton::B);
    input.PointerDown(4, {30, 40});
    input.BeginFrame();
    // This move comes after BeginFrame, so it is not yet in the published list. ReleaseAll must
    // still report 35,40, the latest fed position, and not the 30,40 of the last frame.
    input.PointerMove(4, {35, 40});

    const std::vector<engine::Pointer> released = input.ReleaseAll();
    // Pressing the left mouse button made pointer 0, so two pointers are let go: the mouse first,
    // then pointer 4. The key and the pad button are released too but are not in this list.
    ASSERT_EQ(released.size(), 2u);
    EXPECT_EQ(released[0].id, Input::kMousePointerId);
    EXPECT_EQ(released[1].id, 4);
    EXPECT_EQ(released[1].position, glm::vec2(35, 40));

    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp("W"));
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(input.GetButtonUp(GamepadButton::B));
    for (const engine::Pointer& p : input.Pointers()) EXPECT_EQ(p.phase, engine::PointerPhase::Ended);
    // The pad is still there and can press again.
    input.PressGamepadButton(1, GamepadButton::B);
    input.BeginFrame();
    EXPECT_TRUE(input.GetButtonDown(GamepadButton::B));
}

// Two pads hold A. Letting go on pad 1 changes nothing for the reader, and the up is reported when
// pad 2, the last holder, lets go.
TEST(InputGamepads, ButtonIsHeldWhileAnyPadHoldsIt) {
    Input input;
    input.PressGamepadButton(1, GamepadButton::A);
    input.PressGamepadButton(2, GamepadButton::A);
    input.BeginFrame();
    input.ReleaseGamepadButton(1, GamepadButton::A);
    input.BeginFrame();
    EXPECT_TRUE(input.GetButton(GamepadButton::A));
    EXPECT_FALSE(input.GetButtonUp(GamepadButton::A));
    input.ReleaseGamepadButton(2, GamepadButton::A);
    input.BeginFrame();
    EXPECT_TRUE(input.GetButtonUp(GamepadButton::A));
}

TEST(InputGamepads, DisconnectReleasesButtonsZeroesAxesAndDropsTheHandle) {
    Input input;
    auto closed = std::make_shared<bool>(false);
    // The temporary shared_ptr is moved into the call, so the test keeps no reference of its own.
    // The deleter sets the flag when the last reference goes, and it casts back to int because
    // deleting through a void pointer is undefined.
    input.ConnectGamepad(7, std::shared_ptr<void>(new int(0), [closed](void* p) {
                             *closed = true;
                             delete static_cast<int*>(p);
                         }));
    input.PressGamepadButton(7, GamepadButton::X);
    input.SetGamepadAxis(7, engine::GamepadAxis::LeftX, 0.9f);
    input.BeginFrame();
    EXPECT_TRUE(input.HasGamepad(7));
    EXPECT_FLOAT_EQ(input.GetAxis(engine::GamepadAxis::LeftX), 0.9f);

    input.DisconnectGamepad(7);
    // The handle is dropped inside DisconnectGamepad itself, before the next BeginFrame. The
    // button release and the zeroed axis are checked after that frame begins.
    EXPECT_TRUE(*closed);
    input.BeginFrame();
    EXPECT_FALSE(input.HasGamepad(7));
    EXPECT_TRUE(input.GetButtonUp(GamepadButton::X));
    EXPECT_FLOAT_EQ(input.GetAxis(engine::GamepadAxis::LeftX), 0.0f);
}

// With 0.3 and -0.7 on the same axis, -0.7 wins because it is further from zero, whatever its
// sign. A stick value of 5.0 is cut to 1.0, a trigger at -0.5 is raised to 0, and NaN reads as 0
// so that it cannot spread into later arithmetic.
TEST(InputGamepads, AxesMergeToTheFurthestFromRestAndAreClamped) {
    Input input;
    input.SetGamepadAxis(1, engine::GamepadAxis::LeftX, 0.3f);
    input.SetGamepadAxis(2, engine::GamepadAxis::LeftX, -0.7f);
    input.SetGamepadAxis(1, engine::GamepadAxis::RightY, 5.0f);
    input.SetGamepadAxis(1, engine::GamepadAxis::TriggerLeft, -0.5f);
    input.SetGamepadAxis(1, engine::GamepadAxis::TriggerRight, std::numeric_limits<float>::quiet_NaN());
    // Fed values show from the next frame on.
    EXPECT_FLOAT_EQ(input.GetAxis(engine::GamepadAxis::LeftX), 0.0f);
    input.BeginFrame();
    EXPECT_FLOAT_EQ(input.GetAxis(engine::GamepadAxis::LeftX), -0.7f);
    EXPECT_FLOAT_EQ(input.GetAxis(engine::GamepadAxis::RightY), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis(engine::GamepadAxis::TriggerLeft), 0.0f);
    EXPECT_FLOAT_EQ(input.GetAxis(engine::GamepadAxis::TriggerRight), 0.0f);
}

}  // namespace
