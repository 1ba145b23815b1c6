/*
 * Builds plain SDL events by hand and passes them to FeedSdlEvent, then checks both the state that
 * Input reports and the calls forwarded to a pointer sink. Keyboard, mouse, touch, gamepad and
 * window events take this same path, and BeginFrame makes their effect on keys, buttons, axes and
 * pointers readable. The sink is told about pointers during the feed, without waiting for
 * BeginFrame, and may be null when a test has no use for it. Most tests need no SDL subsystem,
 * because the events are ordinary structs. The virtual controller test is the exception: it starts
 * the controller subsystem and has to shut it down again, because SDL's state is shared by the
 * whole process.
 */
#include "engine/input/SdlInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"

namespace {

using engine::FeedSdlEvent;
using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::MouseButton;
using engine::PointerPhase;
using engine::SdlInput;
using enginetest::LogCatcher;
using enginetest::RecordingSink;

// --- plain SDL events, as the window loop would get them ---

SDL_Event Key(Uint32 type, SDL_Scancode code, SDL_Keycode sym = SDLK_UNKNOWN, Uint8 repeat = 0) {
    // The scancode names the physical key and the keycode what it types under the current layout.
    // They are separate parameters so that a test can make them disagree.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The which argument is the mouse that sent the event. SDL puts SDL_TOUCH_MOUSEID there when it
// made the event up from a touch.
SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The buttons argument is a mask of the buttons held during the motion, such as SDL_BUTTON_LMASK,
// and not a button number.
SDL_Event Motion(int x, int y, int xrel, int yrel, Uint32 buttons, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = xrel;
    e.motion.yrel = yrel;
    e.motion.state = buttons;
    e.motion.which = which;
    return e;
}

// Fills both the precise fields and the whole-step ones, as SDL does. A step of 1.5 becomes 1 in
// the integer field, so code that read the wrong field would give a different sum.
SDL_Event Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.direction = direction;
    return e;
}

// SDL gives finger positions as fractions of the window, normally from 0 to 1, not as pixels.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    return e;
}

SDL_Event PadButton(Uint32 type, SDL_JoystickID which, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = which;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// The value is SDL's raw signed 16-bit reading, from -32768 to 32767, before any scaling.
SDL_Event PadAxis(SDL_JoystickID which, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = which;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// In SDL 2 the meaning of which depends on the type: a device index for an added controller, but
// the instance id for a removed one.
SDL_Event PadDevice(Uint32 type, Sint32 which) {
    SDL_Event e{};
    e.type = type;
    e.cdevice.which = which;
    return e;
}

// For a size change, data1 and data2 are the new width and height. Losing focus does not use them.
SDL_Event Window(SDL_WindowEventID what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(what);
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// --- keys ---

struct NameCase {
    SDL_Scancode scancode;
    const char* name;
};

class ScancodeNames : public ::testing::TestWithParam<NameCase> {};

// An empty name stands for a scancode that the engine has no key for, as with SDL_SCANCODE_UNKNOWN
// and F13 in the table.
TEST_P(ScancodeNames, MapToEngineKeyNames) {
    EXPECT_EQ(SdlInput::KeyName(GetParam().scancode), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    SdlInput, ScancodeNames,
    ::testing::Values(NameCase{SDL_SCANCODE_W, "W"}, NameCase{SDL_SCANCODE_A, "A"},
                      NameCase{SDL_SCANCODE_Z, "Z"}, NameCase{SDL_SCANCODE_E, "E"},
                      NameCase{SDL_SCANCODE_1, "1"}, NameCase{SDL_SCANCODE_0, "0"},
                      NameCase{SDL_SCANCODE_ESCAPE, "Escape"}, NameCase{SDL_SCANCODE_SPACE, "Space"},
                      NameCase{SDL_SCANCODE_LSHIFT, "LeftShift"}, NameCase{SDL_SCANCODE_RSHIFT, "RightShift"},
                      NameCase{SDL_SCANCODE_UP, "Up"}, NameCase{SDL_SCANCODE_DOWN, "Down"},
                      NameCase{SDL_SCANCODE_LEFT, "Left"}, NameCase{SDL_SCANCODE_RIGHT, "Right"},
                      NameCase{SDL_SCANCODE_F1, "F1"}, NameCase{SDL_SCANCODE_F12, "F12"},
                      NameCase{SDL_SCANCODE_KP_0, "Keypad0"}, NameCase{SDL_SCANCODE_AC_BACK, "Back"},
                      NameCase{SDL_SCANCODE_UNKNOWN, ""}, NameCase{SDL_SCANCODE_F13, ""}),
    [](const auto& param) {
        // gtest needs a unique, non-empty name for each case, so the two empty ones take their
        // index and become Unnamed18 and Unnamed19.
        const std::string name = param.param.name;
        return name.empty() ? "Unnamed" + std::to_string(param.index) : name;
    });

TEST(SdlInputKeys, NamesComeFromThePhysicalKeyNotTheLayout) {
    Input input;
    // On an AZERTY keyboard the key in the W position types 'z'.
    FeedSdlEvent(input, Key(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_z), nullptr);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown("W"));
    EXPECT_FALSE(input.GetKey("Z"));
    // The release carries the same scancode as the press and so finds the same key. Had the name
    // come from the keycode, "Z" would have been pressed and released instead.
    FeedSdlEvent(input, Key(SDL_KEYUP, SDL_SCANCODE_W, SDLK_z), nullptr);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp("W"));
}

TEST(SdlInputKeys, RepeatsAndUnnamedKeysPressNothing) {
    Input input;
    // This repeat has no real press before it, so it alone must leave E up.
    FeedSdlEvent(input, Key(SDL_KEYDOWN, SDL_SCANCODE_E, SDLK_e, 1), nullptr);
    FeedSdlEvent(input, Key(SDL_KEYDOWN, SDL_SCANCODE_F13), nullptr);
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey("E"));
    EXPECT_FALSE(input.GetKey(""));
}

// --- mouse ---

TEST(SdlInputMouse, LeftButtonIsPointerZeroAndGoesToTheSink) {
    Input input;
    std::vector<std::string> calls;
    const RecordingSink sink(&calls);
    FeedSdlEvent(input, Motion(90, 40, 0, 0, 0), &sink);  // hover: no pointer, nothing forwarded
    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50), &sink);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    ASSERT_NE(input.FindPointer(0), nullptr);
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Began);

    // The relative motion (10, 5) matches the step from (100, 50) to (110, 55), so the pointer
    // delta and the mouse delta agree here.
    FeedSdlEvent(input, Motion(110, 55, 10, 5, SDL_BUTTON_LMASK), &sink);
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Moved);
    EXPECT_EQ(input.FindPointer(0)->delta, glm::vec2(10, 5));
    EXPECT_EQ(input.MouseDelta(), glm::vec2(10, 5));

    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 110, 55), &sink);
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    // The sink takes window pixels and sees the press, the drag and the release in feed order. The
    // hover before the press is absent.
    EXPECT_EQ(calls, (std::vector<std::string>{"down 0 100,50", "move 0 110,55", "up 0 110,55"}));
}

TEST(SdlInputMouse, OtherButtonsAreButtonsOnly) {
    Input input;
    std::vector<std::string> calls;
    const RecordingSink sink(&calls);
    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), &sink);
    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 5, 5), &sink);
    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 5, 5), &sink);
    // The right button is held during this motion, so the pointer is not dragged and the sink
    // stays silent. The 3 pixels still reach LookDelta, unscaled.
    FeedSdlEvent(input, Motion(8, 5, 3, 0, SDL_BUTTON_RMASK), &sink);
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Middle));
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Back));
    EXPECT_TRUE(input.Pointers().empty());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(input.LookDelta(0.016f), glm::vec2(3, 0));
}

// The flipped event has its sign turned back, so x is 0 minus 0.5 and y is 1.5 minus 1.0, giving
// (-0.5, 0.5). The integer fields would have given (0, 0).
TEST(SdlInputMouse, WheelUsesPreciseValuesAndUndoesFlipping) {
    Input input;
    FeedSdlEvent(input, Wheel(0.0f, 1.5f), nullptr);
    FeedSdlEvent(input, Wheel(0.5f, 1.0f, SDL_MOUSEWHEEL_FLIPPED), nullptr);
    input.BeginFrame();
    EXPECT_EQ(input.MouseWheel(), glm::vec2(-0.5f, 0.5f));
}

// SDL can send a mouse event for a touch and a touch event for the mouse. Handling both the real
// event and its copy would count one press twice, so copies are dropped in both directions, marked
// by SDL_TOUCH_MOUSEID and SDL_MOUSE_TOUCHID.
TEST(SdlInputMouse, EventsSdlMakesUpFromTouchesAreSkipped) {
    Input input;
    std::vector<std::string> calls;
    const RecordingSink sink(&calls);
    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID),
                 &sink);
    FeedSdlEvent(input, Motion(9, 9, 4, 4, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), &sink);
    FeedSdlEvent(input, Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.5f, 0.5f), &sink);
    input.BeginFrame();
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
    EXPECT_EQ(input.MouseDelta(), glm::vec2(0, 0));
    EXPECT_TRUE(input.Pointers().empty());
    EXPECT_TRUE(calls.empty());
}

// --- touches ---

TEST(SdlInputTouch, FingersGetIdsAndWindowPixels) {
    Input input;
    std::vector<std::string> calls;
    const RecordingSink sink(&calls);
    // The size has to be known before the first finger event, as it turns fractions into pixels:
    // 0.5 of 800 is 400 and 0.25 of 600 is 150. The large SDL finger ids 4242 and 9999 become
    // pointers 1 and 2.
    input.SetWindowSize({800, 600});
    FeedSdlEvent(input, Finger(SDL_FINGERDOWN, 3, 4242, 0.5f, 0.25f), &sink);
    FeedSdlEvent(input, Finger(SDL_FINGERDOWN, 3, 9999, 0.1f, 0.1f), &sink);
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 2u);
    EXPECT_EQ(input.FindPointer(1)->position, glm::vec2(400, 150));
    EXPECT_EQ(input.FindPointer(2)->position, glm::vec2(80, 60));

    // The new size applies to finger events from here on. Finger 4242 at (0.5, 0.5) is now at
    // (800, 600), so its delta from (400, 150) is (400, 450), part of which comes from the resize.
    // Pointer 2 sent no event and stays Stationary.
    FeedSdlEvent(input, Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 1200), &sink);
    FeedSdlEvent(input, Finger(SDL_FINGERMOTION, 3, 4242, 0.5f, 0.5f), &sink);
    FeedSdlEvent(input, Finger(SDL_FINGERMOTION, 3, 5555, 0.9f, 0.9f), &sink);  // never went down
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(1)->phase, PointerPhase::Moved);
    EXPECT_EQ(input.FindPointer(1)->delta, glm::vec2(400, 450));
    EXPECT_EQ(input.FindPointer(2)->phase, PointerPhase::Stationary);

    FeedSdlEvent(input, Finger(SDL_FINGERUP, 3, 4242, 0.5f, 0.5f), &sink);
    input.BeginFrame();
    EXPECT_EQ(input.FindPointer(1)->phase, PointerPhase::Ended);
    // The unknown finger 5555 leaves no trace here either, so the sink gets no move without a down
    // before it.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"down 1 400,150", "down 2 80,60", "move 1 800,600", "up 1 800,600"}));
}

// With no size to multiply by, the touch is kept and its fractions are used as the position. The
// log message is what tells a developer why the coordinates are so small.
TEST(SdlInputTouch, WithoutAWindowSizePositionsStayNormalisedAndItIsLogged) {
    LogCatcher log;
    Input input;
    FeedSdlEvent(input, Finger(SDL_FINGERDOWN, 1, 1, 0.5f, 0.25f), nullptr);
    input.BeginFrame();
    ASSERT_EQ(input.Pointers().size(), 1u);
    EXPECT_EQ(input.Pointers()[0].position, glm::vec2(0.5f, 0.25f));
    EXPECT_TRUE(log.Contains("no window size"));
}

// --- gamepads ---

TEST(SdlInputGamepad, ButtonsAndAxesReachTheState) {
    Input input;
    // No connect event comes first: a button event is enough for pad 9 to be known.
    FeedSdlEvent(input, PadButton(SDL_CONTROLLERBUTTONDOWN, 9, SDL_CONTROLLER_BUTTON_A), nullptr);
    FeedSdlEvent(input, PadAxis(9, SDL_CONTROLLER_AXIS_LEFTX, 32767), nullptr);
    // The two ends of the raw range differ in size, 32767 against -32768, yet both must reach
    // exactly 1 and -1.
    FeedSdlEvent(input, PadAxis(9, SDL_CONTROLLER_AXIS_LEFTY, -32768), nullptr);
    FeedSdlEvent(input, PadAxis(9, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384), nullptr);
    // The touchpad button has no check of its own. It is fed to show that a button outside the
    // tested set does not disturb the rest.
    FeedSdlEvent(input, PadButton(SDL_CONTROLLERBUTTONDOWN, 9, SDL_CONTROLLER_BUTTON_TOUCHPAD), nullptr);
    input.BeginFrame();
    EXPECT_TRUE(input.HasGamepad(9));
    EXPECT_TRUE(input.GetButtonDown(GamepadButton::A));
    EXPECT_TRUE(input.IsInteractPressed());
    EXPECT_FLOAT_EQ(input.GetAxis(GamepadAxis::LeftX), 1.0f);
    EXPECT_FLOAT_EQ(input.GetAxis(GamepadAxis::LeftY), -1.0f);
    // 16384 is not exactly half of 32767, which gives about 0.50002, hence the tolerance.
    EXPECT_NEAR(input.GetAxis(GamepadAxis::TriggerRight), 0.5f, 1e-4f);

    FeedSdlEvent(input, PadButton(SDL_CONTROLLERBUTTONUP, 9, SDL_CONTROLLER_BUTTON_A), nullptr);
    input.BeginFrame();
    EXPECT_TRUE(input.GetButtonUp(GamepadButton::A));
}

TEST(SdlInputGamepad, RemovalDropsThePadAndReleasesItsButtons) {
    LogCatcher log;
    Input input;
    FeedSdlEvent(input, PadButton(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_START), nullptr);
    input.BeginFrame();
    // The 4 is the instance id, the same number the button event carried, so the removal finds the
    // pad that is holding Start.
    FeedSdlEvent(input, PadDevice(SDL_CONTROLLERDEVICEREMOVED, 4), nullptr);
    input.BeginFrame();
    EXPECT_FALSE(input.HasGamepad(4));
    EXPECT_TRUE(input.GetButtonUp(GamepadButton::Start));
    EXPECT_TRUE(log.Contains("gamepad removed"));
}

TEST(SdlInputGamepad, ConnectWithoutTheControllerSubsystemIsLoggedAndIgnored) {
    // A precondition, not a result: if another test in this process left the controller subsystem
    // running, the added event would take a different path.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    LogCatcher log;
    Input input;
    FeedSdlEvent(input, PadDevice(SDL_CONTROLLERDEVICEADDED, 0), nullptr);
    EXPECT_EQ(input.GamepadCount(), 0);
    EXPECT_TRUE(log.Contains("not initialised"));
}

// A virtual controller through SDL's real controller API: opened on connect, its button
// reaches the state, and it is closed on removal.
TEST(SdlInputGamepad, VirtualControllerIsOpenedFedAndClosed) {
    // Some machines cannot start the subsystem, and the test is then skipped rather than failed.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        GTEST_SKIP() << "no controller subsystem: " << SDL_GetError();
    LogCatcher log;
    {
        // The inner scope destroys Input, and with it any controller handle it still holds, before
        // SDL_QuitSubSystem runs below.
        Input input;
        auto pump = [&input] {
            // SDL notices changes on a controller when it is updated and then queues events for
            // them. The update must therefore come before the poll loop, which empties the queue
            // into Input.
            SDL_GameControllerUpdate();
            SDL_Event event;
            while (SDL_PollEvent(&event)) FeedSdlEvent(input, event, nullptr);
        };
        // Returns a device index, or a negative number on failure. The added event for it is
        // waiting when pump runs next.
        const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                                     SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        pump();
        ASSERT_EQ(input.GamepadCount(), 1);
        EXPECT_TRUE(log.Contains("gamepad connected"));

        // The test opens the joystick itself because setting a virtual button needs a joystick
        // pointer. SDL counts opens, so the close further down gives back this one and leaves the
        // controller opened on connect in use.
        SDL_Joystick* joystick = SDL_JoystickOpen(device);
        ASSERT_NE(joystick, nullptr);
        // This sets the state of the virtual device. It becomes a button event, and so reaches
        // Input, in the pump that follows.
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED);
        pump();
        input.BeginFrame();
        EXPECT_TRUE(input.IsPausePressed());
        SDL_JoystickClose(joystick);

        // Start is still pressed when the device goes, so the up checked below has to come from
        // the removal.
        SDL_JoystickDetachVirtual(device);
        pump();
        input.BeginFrame();
        EXPECT_EQ(input.GamepadCount(), 0);
        EXPECT_TRUE(input.GetButtonUp(GamepadButton::Start));
    }
    // Balances the successful init at the top, so that tests which expect the subsystem to be off
    // still find it off.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// --- window ---

TEST(SdlInputWindow, LosingFocusReleasesEverythingAndTellsTheSink) {
    // Once focus is lost, key and button releases may go to another window, and whatever was held
    // would stay held. Input therefore lets go of everything itself. The sink gets an up at the
    // pointer's last position, (20, 30), because the window event carries none, and Shift is not
    // forwarded since the sink takes pointers only.
    Input input;
    std::vector<std::string> calls;
    const RecordingSink sink(&calls);
    FeedSdlEvent(input, Key(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT), &sink);
    FeedSdlEvent(input, MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 20, 30), &sink);
    input.BeginFrame();
    FeedSdlEvent(input, Window(SDL_WINDOWEVENT_FOCUS_LOST), &sink);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp("LeftShift"));
    EXPECT_FALSE(input.IsSprintHeld());
    EXPECT_EQ(input.FindPointer(0)->phase, PointerPhase::Ended);
    EXPECT_EQ(calls, (std::vector<std::string>{"down 0 20,30", "up 0 20,30"}));
}

}  // namespace
