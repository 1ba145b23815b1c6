#pragma once
// Input: the player's keys, mouse, touches and gamepads, as the frame sees them.
//
// Platform code (SdlInput for window events) and the automation console feed it between
// frames; BeginFrame, at the start of each frame, turns what was fed into the state the frame
// reads, so every reader of one frame sees the same thing. A key pressed since the last frame
// is "down" during this frame only, "held" until it is released, and "up" during the frame
// after its release; a press and release between two frames (a tap) is down and held in one
// frame and up in the next. Keys are named ("E", "Space", "LeftShift", "Up"), case-insensitive.
// Mouse buttons and gamepad buttons share that key state under the names "MouseLeft",
// "GamepadA" ..., so a console `key GamepadStart` acts like the pad.
//
// On top sit the controls a desktop player expects: MoveAxis (WASD, arrows, d-pad, left stick),
// LookDelta (mouse motion while the right button is held or the pointer is captured, and the
// right stick), sprint, interact and pause.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Pointer.h"

namespace engine {

enum class MouseButton { Left, Right, Middle, Back, Forward };

enum class GamepadButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

// Sticks run -1..1 with y positive downwards (as the pads report it); triggers 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };

class Input {
public:
    static constexpr int kMousePointerId = 0;
    static constexpr float kDefaultDeadZone = 0.2f;
    static constexpr float kDefaultLookStickSpeed = 600.0f;  // look pixels per second at full tilt

    // --- keys ---
    // Feeds: a key went down / up since the last frame. A press of a held key is a repeat.
    void PressKey(std::string_view name);
    void ReleaseKey(std::string_view name);
    // A press and release between two frames (a tap from the automation console).
    void TapKey(std::string_view name);
    // Everything held goes up: keys, buttons, pointers (the window lost focus). Returns the
    // pointers it released, with their last positions, so a canvas can be told too.
    std::vector<Pointer> ReleaseAll();

    bool GetKeyDown(std::string_view name) const { return down_.count(Normalize(name)) != 0; }
    bool GetKey(std::string_view name) const { return held_.count(Normalize(name)) != 0; }
    bool GetKeyUp(std::string_view name) const { return up_.count(Normalize(name)) != 0; }

    // --- mouse ---
    // `position` in window pixels; `motion` the relative movement SDL reports (it keeps coming
    // when the pointer is captured and the position stands still).
    void MoveMouse(glm::vec2 position, glm::vec2 motion);
    void PressMouseButton(MouseButton button, glm::vec2 position);
    void ReleaseMouseButton(MouseButton button, glm::vec2 position);
    void ScrollMouse(glm::vec2 wheel);

    bool GetMouseButtonDown(MouseButton button) const { return GetKeyDown(MouseButtonName(button)); }
    bool GetMouseButton(MouseButton button) const { return GetKey(MouseButtonName(button)); }
    bool GetMouseButtonUp(MouseButton button) const { return GetKeyUp(MouseButtonName(button)); }
    glm::vec2 MousePosition() const { return mousePosition_; }
    // Sums over everything fed since the previous frame.
    glm::vec2 MouseDelta() const { return mouseDelta_; }
    glm::vec2 MouseWheel() const { return mouseWheel_; }
    static std::string_view MouseButtonName(MouseButton button);

    // --- pointers (touches, and the mouse as pointer 0) ---
    void PointerDown(int id, glm::vec2 pixel);
    void PointerMove(int id, glm::vec2 pixel);
    void PointerUp(int id, glm::vec2 pixel);
    // This frame's pointers, ordered by id.
    const std::vector<Pointer>& Pointers() const { return pointers_; }
    const Pointer* FindPointer(int id) const;
    // The pointer id of a platform finger, given one (from 1 up, the lowest free) on first use.
    int TouchPointerId(std::int64_t device, std::int64_t finger);
    // The id a finger already has; -1 when it has none.
    int FindTouchPointerId(std::int64_t device, std::int64_t finger) const;
    // Forgets a finger's id after its release; -1 when it was not known.
    int ReleaseTouchPointerId(std::int64_t device, std::int64_t finger);
    // The window size in pixels; platform touches arrive normalised to it.
    void SetWindowSize(glm::vec2 size) { windowSize_ = size; }
    glm::vec2 WindowSize() const { return windowSize_; }

    // --- gamepads ---
    // A pad is known by its platform instance id; `platformHandle` is kept (and so closed on
    // release) until the pad is disconnected. A pad first heard of through a button or an axis
    // is registered then.
    void ConnectGamepad(int instanceId, std::shared_ptr<void> platformHandle = nullptr);
    void DisconnectGamepad(int instanceId);
    bool HasGamepad(int instanceId) const { return gamepads_.count(instanceId) != 0; }
    int GamepadCount() const { return static_cast<int>(gamepads_.size()); }
    void PressGamepadButton(int instanceId, GamepadButton button);
    void ReleaseGamepadButton(int instanceId, GamepadButton button);
    // Values outside the axis range are clamped.
    void SetGamepadAxis(int instanceId, GamepadAxis axis, float value);

    // Buttons of all pads together: held while any pad holds it.
    bool GetButtonDown(GamepadButton button) const { return GetKeyDown(GamepadButtonName(button)); }
    bool GetButton(GamepadButton button) const { return GetKey(GamepadButtonName(button)); }
    bool GetButtonUp(GamepadButton button) const { return GetKeyUp(GamepadButtonName(button)); }
    // Raw axis value this frame; with several pads, the one furthest from rest.
    float GetAxis(GamepadAxis axis) const { return axes_[static_cast<std::size_t>(axis)]; }
    // Sticks with the radial dead zone applied and the rest rescaled to 0..1.
    glm::vec2 LeftStick() const;
    glm::vec2 RightStick() const;
    void SetStickDeadZone(float deadZone);
    float StickDeadZone() const { return deadZone_; }
    static std::string_view GamepadButtonName(GamepadButton button);

    // --- player controls ---
    // x right, y forward; length at most 1.
    glm::vec2 MoveAxis() const;
    // x right, y up, in pixels this frame: mouse motion while the right button is held or the
    // pointer is captured, plus the right stick at the look speed for `deltaSeconds`.
    glm::vec2 LookDelta(float deltaSeconds) const;
    void SetPointerCaptured(bool captured) { pointerCaptured_ = captured; }
    bool IsPointerCaptured() const { return pointerCaptured_; }
    void SetLookStickSpeed(float pixelsPerSecond) { lookStickSpeed_ = pixelsPerSecond; }
    float LookStickSpeed() const { return lookStickSpeed_; }
    // LeftShift or the left stick button, held.
    bool IsSprintHeld() const;
    // E or the pad's A, pressed this frame.
    bool IsInteractPressed() const;
    // Escape, the phone's Back key or the pad's Start, pressed this frame.
    bool IsPausePressed() const;

    // Called by the world at the start of a frame.
    void BeginFrame();

private:
    struct KeyEvent {
        std::string key;
        bool press = false;
    };
    enum class PointerEventKind { Down, Move, Up };
    struct PointerEvent {
        PointerEventKind kind = PointerEventKind::Down;
        int id = 0;
        glm::vec2 pixel{0.0f};
    };
    using Axes = std::array<float, static_cast<std::size_t>(GamepadAxis::Count)>;
    struct Gamepad {
        std::shared_ptr<void> handle;
        Axes axes{};
        std::set<GamepadButton> held;
    };

    static std::string Normalize(std::string_view name);
    void BeginKeyFrame();
    void BeginPointerFrame();
    bool IsPointerIdInUse(int id) const;
    Gamepad& PadFor(int instanceId);
    bool IsHeldByOtherPad(int instanceId, GamepadButton button) const;
    glm::vec2 ApplyDeadZone(glm::vec2 stick) const;

    // keys, as fed
    std::vector<KeyEvent> keyEvents_;
    std::set<std::string> feedHeld_;
    // keys, as this frame sees them
    std::set<std::string> down_;
    std::set<std::string> held_;
    std::set<std::string> up_;
    std::set<std::string> releaseNextFrame_;  // tapped keys: down this frame, up the next

    // mouse
    glm::vec2 feedMousePosition_{0.0f};
    glm::vec2 feedMouseDelta_{0.0f};
    glm::vec2 feedMouseWheel_{0.0f};
    bool feedMouseLeft_ = false;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 mouseDelta_{0.0f};
    glm::vec2 mouseWheel_{0.0f};

    // pointers
    std::vector<PointerEvent> pointerEvents_;
    std::vector<Pointer> pointers_;
    std::map<std::pair<std::int64_t, std::int64_t>, int> touchIds_;
    glm::vec2 windowSize_{0.0f};

    // gamepads
    std::map<int, Gamepad> gamepads_;
    Axes axes_{};
    float deadZone_ = kDefaultDeadZone;

    bool pointerCaptured_ = false;
    float lookStickSpeed_ = kDefaultLookStickSpeed;
};

}  // namespace engine
