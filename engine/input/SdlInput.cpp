/*
 * Translates SDL events into calls on Input, and passes pointer presses, drags and releases on to
 * an optional sink as they arrive. Feed picks a handler by event type; keyboard events are handled
 * in place, the rest by one helper each for mouse, fingers, controllers and the window. Input
 * queues pointer changes until its next frame, while the sink hears of them at once, under the
 * same pointer ids. Opened controllers are handed to Input as shared handles whose deleter closes
 * them.
 */
#include "engine/input/SdlInput.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// These tables follow the order of SDL's scancodes, where each group is one unbroken run. That is
// why "0" comes after "9" here.
constexpr std::string_view kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                         "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::string_view kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
constexpr std::string_view kFunctionKeys[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                              "F7", "F8", "F9", "F10", "F11", "F12"};
constexpr std::string_view kKeypadDigits[] = {"Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5",
                                              "Keypad6", "Keypad7", "Keypad8", "Keypad9", "Keypad0"};

// Looks up a scancode in a run that starts at `first`: the scancode of D lies 3 after that of A,
// so index 3 gives "D". N comes from the array itself, so the bound follows the table. Codes
// outside the run give an empty name.
template <std::size_t N>
std::string_view FromRun(const std::string_view (&names)[N], int scancode, int first) {
    const int index = scancode - first;
    return index >= 0 && index < static_cast<int>(N) ? names[index] : std::string_view();
}

// Returns false for a button without a MouseButton counterpart and leaves *button untouched.
bool ToMouseButton(Uint8 sdlButton, MouseButton* button) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            *button = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            *button = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            *button = MouseButton::Middle;
            return true;
        case SDL_BUTTON_X1:
            *button = MouseButton::Back;
            return true;
        case SDL_BUTTON_X2:
            *button = MouseButton::Forward;
            return true;
        default:
            return false;
    }
}

// SDL's first fifteen controller buttons are ours, in the same order.
static_assert(SDL_CONTROLLER_BUTTON_A == static_cast<int>(GamepadButton::A));
// FeedController casts SDL's numbers straight to our enums, so the orders must agree. Checking the
// first, a middle and the last button catches an entry added or removed between them.
static_assert(SDL_CONTROLLER_BUTTON_START == static_cast<int>(GamepadButton::Start));
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(GamepadButton::DpadRight));
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(GamepadAxis::TriggerRight));

// The deleter of the shared handle made in OpenController; it runs when the last owner lets go,
// for instance when Input erases the pad. It takes void* because Input stores the handle without
// knowing SDL's type.
void CloseController(void* controller) {
    // Quitting the subsystem already closed every controller it had.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(controller));
    }
}

}  // namespace

// Names a key by its physical place, not by the letter the layout prints on it, so WASD keeps its
// shape on other keyboard layouts. The names are the ones Input's controls ask for, such as "W",
// "Up" or "LeftShift"; renaming one here silently disconnects it there. Keys without a name give
// an empty view, which Feed drops.
std::string_view SdlInput::KeyName(SDL_Scancode scancode) {
    const int code = static_cast<int>(scancode);
    if (std::string_view name = FromRun(kLetters, code, SDL_SCANCODE_A); !name.empty()) return name;
    if (std::string_view name = FromRun(kDigits, code, SDL_SCANCODE_1); !name.empty()) return name;
    if (std::string_view name = FromRun(kFunctionKeys, code, SDL_SCANCODE_F1); !name.empty()) return name;
    if (std::string_view name = FromRun(kKeypadDigits, code, SDL_SCANCODE_KP_1); !name.empty()) return name;
    // Keys outside the four runs are named one by one.
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
            return "Return";
        case SDL_SCANCODE_ESCAPE:
            return "Escape";
        case SDL_SCANCODE_BACKSPACE:
            return "Backspace";
        case SDL_SCANCODE_TAB:
            return "Tab";
        case SDL_SCANCODE_SPACE:
            return "Space";
        case SDL_SCANCODE_MINUS:
            return "Minus";
        case SDL_SCANCODE_EQUALS:
            return "Equals";
        case SDL_SCANCODE_LEFTBRACKET:
            return "LeftBracket";
        case SDL_SCANCODE_RIGHTBRACKET:
            return "RightBracket";
        case SDL_SCANCODE_BACKSLASH:
            return "Backslash";
        case SDL_SCANCODE_SEMICOLON:
            return "Semicolon";
        case SDL_SCANCODE_APOSTROPHE:
            return "Apostrophe";
        case SDL_SCANCODE_GRAVE:
            return "Backquote";
        case SDL_SCANCODE_COMMA:
            return "Comma";
        case SDL_SCANCODE_PERIOD:
            return "Period";
        case SDL_SCANCODE_SLASH:
            return "Slash";
        case SDL_SCANCODE_CAPSLOCK:
            return "CapsLock";
        case SDL_SCANCODE_PRINTSCREEN:
            return "PrintScreen";
        case SDL_SCANCODE_PAUSE:
            return "PauseBreak";
        case SDL_SCANCODE_INSERT:
            return "Insert";
        case SDL_SCANCODE_HOME:
            return "Home";
        case SDL_SCANCODE_PAGEUP:
            return "PageUp";
        case SDL_SCANCODE_DELETE:
            return "Delete";
        case SDL_SCANCODE_END:
            return "End";
        case SDL_SCANCODE_PAGEDOWN:
            return "PageDown";
        // MoveAxis reads the four arrow keys under these names.
        case SDL_SCANCODE_RIGHT:
            return "Right";
        case SDL_SCANCODE_LEFT:
            return "Left";
        case SDL_SCANCODE_DOWN:
            return "Down";
        case SDL_SCANCODE_UP:
            return "Up";
        case SDL_SCANCODE_KP_ENTER:
            return "KeypadEnter";
        case SDL_SCANCODE_KP_PLUS:
            return "KeypadPlus";
        case SDL_SCANCODE_KP_MINUS:
            return "KeypadMinus";
        // Left and right modifiers are separate keys; sprint listens to "LeftShift" only.
        case SDL_SCANCODE_LCTRL:
            return "LeftCtrl";
        case SDL_SCANCODE_LSHIFT:
            return "LeftShift";
        case SDL_SCANCODE_LALT:
            return "LeftAlt";
        case SDL_SCANCODE_LGUI:
            return "LeftMeta";
        case SDL_SCANCODE_RCTRL:
            return "RightCtrl";
        case SDL_SCANCODE_RSHIFT:
            return "RightShift";
        case SDL_SCANCODE_RALT:
            return "RightAlt";
        case SDL_SCANCODE_RGUI:
            return "RightMeta";
        // Kept apart from "MouseBack" and "GamepadBack", which are different keys in the shared
        // state; IsPausePressed reads this one.
        case SDL_SCANCODE_AC_BACK:
            return "Back";  // a phone's back key
        default:
            return {};
    }
}

// Handles one event and ignores the types it does not list. canvasSink may be null; it gets
// pointer events only, never keys or controller input.
void SdlInput::Feed(Input& input, const SDL_Event& event, const PointerSink* canvasSink) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped here. After ReleaseAll let go of a key that is still
            // physically down, a repeat would otherwise press it again.
            if (event.key.repeat != 0) return;
            const std::string_view name = KeyName(event.key.keysym.scancode);
            if (name.empty()) return;
            if (event.type == SDL_KEYDOWN) {
                input.PressKey(name);
            } else {
                input.ReleaseKey(name);
            }
            return;
        }
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            FeedMouse(input, event, canvasSink);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            FeedFinger(input, event, canvasSink);
            return;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            FeedController(input, event);
            return;
        case SDL_WINDOWEVENT:
            FeedWindow(input, event, canvasSink);
            return;
        default:
            return;
    }
}

void SdlInput::FeedMouse(Input& input, const SDL_Event& event, const PointerSink* sink) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            // SDL can also report touches as mouse events under this id. FeedFinger handles the
            // touch itself, so taking both would count it twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            const glm::vec2 pixel(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // Position and relative motion are passed separately, because a captured pointer keeps
            // reporting motion while its position stands still.
            input.MoveMouse(pixel,
                            {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
            // Input hears every motion, but the sink only hears drags: `state` holds the buttons
            // that are down during the move.
            if (sink != nullptr && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
                sink->PointerMove(Input::kMousePointerId, pixel);
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            MouseButton button = MouseButton::Left;
            // Extra buttons with no name are dropped before they reach Input or the sink.
            if (!ToMouseButton(event.button.button, &button)) return;
            const glm::vec2 pixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool isDown = event.type == SDL_MOUSEBUTTONDOWN;
            if (isDown) {
                input.PressMouseButton(button, pixel);
            } else {
                input.ReleaseMouseButton(button, pixel);
            }
            // Only the left button acts as a pointer, the same rule Input applies. The other
            // buttons exist just as keys.
            if (sink != nullptr && button == MouseButton::Left) {
                if (isDown) {
                    sink->PointerDown(Input::kMousePointerId, pixel);
                } else {
                    sink->PointerUp(Input::kMousePointerId, pixel);
                }
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            glm::vec2 wheel(event.wheel.preciseX, event.wheel.preciseY);
            // The precise values carry fractions, such as 0.25 of a step from a touchpad. Whole
            // steps are used only when both precise values are zero.
            if (wheel == glm::vec2(0.0f)) {
                wheel = glm::vec2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y));
            }
            // With a flipped direction SDL reports the opposite sign; negating brings both kinds
            // of device to one convention.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) wheel = -wheel;
            input.ScrollMouse(wheel);
            return;
        }
        default:
            return;
    }
}

// Turns a finger's 0..1 position into window pixels and its device and finger pair into a small
// pointer id. With a window 1920 wide, x = 0.5 becomes 960.
void SdlInput::FeedFinger(Input& input, const SDL_Event& event, const PointerSink* sink) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    // The reverse of the check in FeedMouse: these touches are made from mouse events, which are
    // already handled there.
    if (finger.touchId == SDL_MOUSE_TOUCHID) return;
    glm::vec2 size = input.WindowSize();
    // No size event has arrived yet, so the window is asked directly. The answer is stored in
    // Input, so later touches skip this step.
    if ((size.x <= 0.0f || size.y <= 0.0f) && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (SDL_Window* window = SDL_GetWindowFromID(finger.windowID)) {
            int width = 0;
            int height = 0;
            SDL_GetWindowSize(window, &width, &height);
            size = glm::vec2(static_cast<float>(width), static_cast<float>(height));
            input.SetWindowSize(size);
        }
    }
    if (size.x <= 0.0f || size.y <= 0.0f) {
        // Logged on the press only, so a drag does not repeat the message for each motion event.
        if (event.type == SDL_FINGERDOWN) {
            Log::Write("Input", "touch with no window size known; its position stays normalised (0..1)");
        }
        // A size of 1 by 1 leaves the coordinates as SDL sent them, and the touch still works as a
        // press.
        size = glm::vec2(1.0f);
    }
    // A finger can be reported slightly outside the window; 1.02 is cut to 1, which keeps the
    // pixel within the window's bounds.
    const glm::vec2 pixel(std::clamp(finger.x, 0.0f, 1.0f) * size.x,
                          std::clamp(finger.y, 0.0f, 1.0f) * size.y);
    switch (event.type) {
        case SDL_FINGERDOWN: {
            const int id = input.TouchPointerId(finger.touchId, finger.fingerId);
            input.PointerDown(id, pixel);
            if (sink != nullptr) sink->PointerDown(id, pixel);
            return;
        }
        case SDL_FINGERMOTION: {
            const int id = input.FindTouchPointerId(finger.touchId, finger.fingerId);
            // No id means that the finger was never seen going down or that ReleaseAll dropped it
            // when focus was lost. Its moves are ignored until a new touch.
            if (id < 0) return;
            input.PointerMove(id, pixel);
            if (sink != nullptr) sink->PointerMove(id, pixel);
            return;
        }
        case SDL_FINGERUP: {
            // Drops the finger's entry first. The id is not handed out again too early, because
            // the Up queued below and the frame state still count as using it.
            const int id = input.ReleaseTouchPointerId(finger.touchId, finger.fingerId);
            if (id < 0) return;
            input.PointerUp(id, pixel);
            if (sink != nullptr) sink->PointerUp(id, pixel);
            return;
        }
        default:
            return;
    }
}

// Opens a newly attached controller and registers it with Input. SDL sends button and axis events
// only for opened controllers. Each failure is logged and leaves Input unchanged.
void SdlInput::OpenController(Input& input, int deviceIndex) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        Log::Write("Input", "gamepad " + std::to_string(deviceIndex) +
                                " connected, but SDL's controller subsystem is not initialised; ignored");
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        Log::Write("Input",
                   "gamepad " + std::to_string(deviceIndex) + " could not be opened: " + SDL_GetError());
        return;
    }
    // The added event carries a device index, which can change as pads come and go. Later events
    // use the instance id, so the pad is stored under that.
    const int instanceId =
        static_cast<int>(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
    // SDL may have no name for the device and return null, which must not reach std::string.
    const char* name = SDL_GameControllerName(controller);
    // From here the shared pointer owns the controller. If this instance id is already registered,
    // its previous handle is replaced and released.
    input.ConnectGamepad(instanceId, std::shared_ptr<void>(controller, CloseController));
    Log::Write("Input", "gamepad connected: " + std::string(name != nullptr ? name : "unnamed") +
                            " (instance " + std::to_string(instanceId) + ")");
}

void SdlInput::FeedController(Input& input, const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; in the controller events below it is an
            // instance id.
            OpenController(input, event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad that was never registered, for example because opening it failed, is skipped
            // without a log line. Disconnecting also releases the buttons it held.
            if (input.HasGamepad(event.cdevice.which)) {
                input.DisconnectGamepad(event.cdevice.which);
                Log::Write("Input", "gamepad removed (instance " + std::to_string(event.cdevice.which) + ")");
            }
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            // SDL also numbers buttons past the d-pad, such as paddles; they have no counterpart
            // here and are dropped before the cast.
            if (event.cbutton.button >= static_cast<Uint8>(GamepadButton::Count)) return;
            const auto button = static_cast<GamepadButton>(event.cbutton.button);
            if (event.type == SDL_CONTROLLERBUTTONDOWN) {
                input.PressGamepadButton(event.cbutton.which, button);
            } else {
                input.ReleaseGamepadButton(event.cbutton.which, button);
            }
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (event.caxis.axis >= static_cast<Uint8>(GamepadAxis::Count)) return;
            // SDL's range is -32768 to 32767, so full positive travel gives exactly 1 and full
            // negative travel about -1.00003, which SetGamepadAxis clamps to -1.
            const float value = static_cast<float>(event.caxis.value) / 32767.0f;
            input.SetGamepadAxis(event.caxis.which, static_cast<GamepadAxis>(event.caxis.axis), value);
            return;
        }
        default:
            return;
    }
}

void SdlInput::FeedWindow(Input& input, const SDL_Event& event, const PointerSink* sink) {
    switch (event.window.event) {
        // Sent for each change of size, whether by the user or by the program, so the size that
        // FeedFinger scales with stays current.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            input.SetWindowSize(
                {static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
            return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while the window is away would never come back: let go of all now.
            for (const Pointer& released : input.ReleaseAll()) {
                // ReleaseAll has already queued the releases for Input's own frame state; this
                // tells the sink, which would otherwise still think a drag was going on.
                if (sink != nullptr) sink->PointerUp(released.id, released.position);
            }
            return;
        default:
            return;
    }
}

}  // namespace engine
