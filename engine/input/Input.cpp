/*
 * Collects key, mouse, pointer and gamepad changes as they are fed, and turns them once a frame
 * into a state that can be read many times with the same answer. Key and pointer changes wait in
 * ordered queues, mouse motion adds up, and axes are stored per pad until BeginFrame applies them.
 * Mouse and pad buttons are turned into names and go through the same queue as keyboard keys; the
 * left mouse button also acts as a pointer, beside the touches. Key, button, pointer and axis
 * queries made between a feed and the next BeginFrame still answer for the old frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

// Indexed by MouseButton, so the order must match the enum. The prefix keeps "MouseLeft" apart
// from the arrow key "Left" in the shared key state.
constexpr std::string_view kMouseButtonNames[] = {"MouseLeft", "MouseRight", "MouseMiddle", "MouseBack",
                                                  "MouseForward"};

// Indexed by GamepadButton. The check below compares only the number of names, so two swapped
// entries would still compile.
constexpr std::string_view kGamepadButtonNames[] = {"GamepadA",
                                                    "GamepadB",
                                                    "GamepadX",
                                                    "GamepadY",
                                                    "GamepadBack",
                                                    "GamepadGuide",
                                                    "GamepadStart",
                                                    "GamepadLeftStick",
                                                    "GamepadRightStick",
                                                    "GamepadLeftShoulder",
                                                    "GamepadRightShoulder",
                                                    "GamepadDpadUp",
                                                    "GamepadDpadDown",
                                                    "GamepadDpadLeft",
                                                    "GamepadDpadRight"};
static_assert(std::size(kGamepadButtonNames) == static_cast<std::size_t>(GamepadButton::Count));

// Turns NaN and infinity into 0. Mouse motion is summed, so one NaN would spoil the whole frame's
// total, and std::clamp does not remove a NaN.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// Shortens only what is longer than 1: (1, 1) has length 1.414 and becomes about (0.707, 0.707),
// while (0.3, 0) stays as it is. A zero vector never reaches the division.
glm::vec2 ClampLength(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}

}  // namespace

// Feeds and queries both pass through here, so "LeftShift" and "leftshift" meet as "LEFTSHIFT".
// The cast to unsigned char matters because std::toupper is undefined for negative values other
// than EOF.
std::string Input::Normalize(std::string_view name) {
    std::string key(name);
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

// Indexes the table directly, so the button must be one of the five enumerators.
std::string_view Input::MouseButtonName(MouseButton button) {
    return kMouseButtonNames[static_cast<std::size_t>(button)];
}

// Count and anything past it give an empty name. PressKey drops empty names, so a query with one
// answers false.
std::string_view Input::GamepadButtonName(GamepadButton button) {
    const auto index = static_cast<std::size_t>(button);
    return index < std::size(kGamepadButtonNames) ? kGamepadButtonNames[index] : std::string_view();
}

// --- keys ---

void Input::PressKey(std::string_view name) {
    std::string key = Normalize(name);
    if (key.empty()) return;
    // feedHeld_ follows the feed at once, while held_ changes only in BeginKeyFrame. ReleaseAll
    // relies on this to find keys pressed since the last frame.
    feedHeld_.insert(key);
    keyEvents_.push_back({std::move(key), true});
}

void Input::ReleaseKey(std::string_view name) {
    std::string key = Normalize(name);
    if (key.empty()) return;
    feedHeld_.erase(key);
    keyEvents_.push_back({std::move(key), false});
}

void Input::TapKey(std::string_view name) {
    PressKey(name);
    ReleaseKey(name);
}

// Queues releases instead of clearing the frame state, so readers see ordinary key-up and Ended
// transitions in the coming frames.
std::vector<Pointer> Input::ReleaseAll() {
    // Emptied first, so a pad's real button release arriving later finds nothing to erase and
    // queues no second key release.
    for (auto& [id, pad] : gamepads_) pad.held.clear();
    feedMouseLeft_ = false;
    // A copy, because ReleaseKey erases from feedHeld_ while the loop runs.
    const std::set<std::string> held = feedHeld_;
    for (const std::string& key : held) ReleaseKey(key);
    std::set<int> live;
    for (const Pointer& p : pointers_) {
        if (p.phase != PointerPhase::Ended) live.insert(p.id);
    }
    // Replays the queue over the frame state to find which pointers are down right now. With
    // pointer 0 in the frame and Down 1, Up 0 queued, only 1 stays live.
    for (const PointerEvent& e : pointerEvents_) {
        if (e.kind == PointerEventKind::Down) live.insert(e.id);
        if (e.kind == PointerEventKind::Up) live.erase(e.id);
    }
    std::vector<Pointer> released;
    for (int id : live) {
        Pointer p;
        p.id = id;
        // A pointer whose Down is still queued is not in the frame state yet; its position then
        // comes from the queue, where the last event wins.
        if (const Pointer* known = FindPointer(id)) p = *known;
        for (const PointerEvent& e : pointerEvents_) {
            if (e.id == id) p.position = e.pixel;
        }
        p.phase = PointerPhase::Ended;
        PointerUp(id, p.position);
        released.push_back(p);
    }
    // Fingers still on the screen lose their ids, so their later moves and lifts find none until
    // they touch down again.
    touchIds_.clear();
    return released;
}

// When a press and release of E arrive together, this call puts E in down_, held_ and
// releaseNextFrame_; the next call takes it out of held_ and into up_.
void Input::BeginKeyFrame() {
    down_.clear();
    up_.clear();
    // Runs before the new events, so a fresh press of the same key counts as new: that key is then
    // both up and down in this frame.
    for (const std::string& key : releaseNextFrame_) {
        if (held_.erase(key)) up_.insert(key);
    }
    releaseNextFrame_.clear();
    for (KeyEvent& event : keyEvents_) {
        if (event.press) {
            // Press, release, press in one batch ends with the key down, so the postponed release
            // is cancelled.
            releaseNextFrame_.erase(event.key);
            // insert tells whether the key was new; a repeat of a held key gives no second down.
            if (held_.insert(event.key).second) down_.insert(event.key);
        } else if (held_.count(event.key)) {
            // A key that went down this frame stays held through it, so the press is seen.
            if (down_.count(event.key)) {
                releaseNextFrame_.insert(event.key);
            } else {
                held_.erase(event.key);
                up_.insert(event.key);
            }
        }
    }
    keyEvents_.clear();
}

// --- mouse ---

void Input::MoveMouse(glm::vec2 position, glm::vec2 motion) {
    feedMousePosition_ = glm::vec2(Finite(position.x), Finite(position.y));
    feedMouseDelta_ += glm::vec2(Finite(motion.x), Finite(motion.y));
    if (feedMouseLeft_) PointerMove(kMousePointerId, feedMousePosition_);
}

void Input::PressMouseButton(MouseButton button, glm::vec2 position) {
    feedMousePosition_ = glm::vec2(Finite(position.x), Finite(position.y));
    PressKey(MouseButtonName(button));
    // The flag pairs each queued Down with one Up. A second press without a release between them
    // queues no new Down, and after ReleaseAll the real button release queues no second Up.
    if (button == MouseButton::Left && !feedMouseLeft_) {
        feedMouseLeft_ = true;
        PointerDown(kMousePointerId, feedMousePosition_);
    }
}

void Input::ReleaseMouseButton(MouseButton button, glm::vec2 position) {
    feedMousePosition_ = glm::vec2(Finite(position.x), Finite(position.y));
    ReleaseKey(MouseButtonName(button));
    if (button == MouseButton::Left && feedMouseLeft_) {
        feedMouseLeft_ = false;
        PointerUp(kMousePointerId, feedMousePosition_);
    }
}

void Input::ScrollMouse(glm::vec2 wheel) { feedMouseWheel_ += glm::vec2(Finite(wheel.x), Finite(wheel.y)); }

// --- pointers ---

void Input::PointerDown(int id, glm::vec2 pixel) {
    pointerEvents_.push_back({PointerEventKind::Down, id, pixel});
}

void Input::PointerMove(int id, glm::vec2 pixel) {
    pointerEvents_.push_back({PointerEventKind::Move, id, pixel});
}

void Input::PointerUp(int id, glm::vec2 pixel) {
    pointerEvents_.push_back({PointerEventKind::Up, id, pixel});
}

const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& p : pointers_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

// An id counts as taken while the frame state, the event queue or the finger table still mentions
// it.
bool Input::IsPointerIdInUse(int id) const {
    if (FindPointer(id) != nullptr) return true;
    for (const PointerEvent& e : pointerEvents_) {
        if (e.id == id) return true;
    }
    for (const auto& [finger, used] : touchIds_) {
        if (used == id) return true;
    }
    return false;
}

// If fingers hold ids 1 and 2 and the first lifts, id 1 stays taken until its Ended frame has
// passed; a finger landing before that gets 3.
int Input::TouchPointerId(std::int64_t device, std::int64_t finger) {
    const auto key = std::make_pair(device, finger);
    auto it = touchIds_.find(key);
    if (it != touchIds_.end()) return it->second;
    // An id is reused only once its last pointer has left the frame state.
    int id = kMousePointerId + 1;
    while (IsPointerIdInUse(id)) ++id;
    touchIds_.emplace(key, id);
    return id;
}

int Input::FindTouchPointerId(std::int64_t device, std::int64_t finger) const {
    auto it = touchIds_.find(std::make_pair(device, finger));
    return it != touchIds_.end() ? it->second : -1;
}

int Input::ReleaseTouchPointerId(std::int64_t device, std::int64_t finger) {
    auto it = touchIds_.find(std::make_pair(device, finger));
    if (it == touchIds_.end()) return -1;
    const int id = it->second;
    touchIds_.erase(it);
    return id;
}

// Lets a pointer begin or end at most once a frame. Down, Up, Down, Up fed together for one id are
// spread over four frames: Began, Ended, Began, Ended.
void Input::BeginPointerFrame() {
    std::erase_if(pointers_, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    // Positions before any event is applied; the last loop measures from them, so several moves in
    // one frame give one total delta.
    std::map<int, glm::vec2> previous;
    for (Pointer& p : pointers_) {
        previous[p.id] = p.position;
        p.phase = PointerPhase::Stationary;
    }
    std::vector<PointerEvent> pending = std::move(pointerEvents_);
    // Postponed events are pushed back into this vector below, so it must be known to be empty
    // after the move.
    pointerEvents_.clear();
    // Once a pointer began or ended this frame, its later events wait for the next frame.
    std::set<int> waiting;
    for (const PointerEvent& event : pending) {
        if (waiting.count(event.id)) {
            pointerEvents_.push_back(event);
            continue;
        }
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.id == event.id; });
        switch (event.kind) {
            case PointerEventKind::Down:
                // A Down for a pointer already present only moves it; its phase and startPosition
                // stay.
                if (it != pointers_.end()) {
                    it->position = event.pixel;
                } else {
                    Pointer p;
                    p.id = event.id;
                    p.position = p.startPosition = event.pixel;
                    p.phase = PointerPhase::Began;
                    // Inserting at the sorted place keeps the id order that Pointers() promises.
                    auto at = std::lower_bound(pointers_.begin(), pointers_.end(), p.id,
                                               [](const Pointer& q, int id) { return q.id < id; });
                    pointers_.insert(at, p);
                }
                break;
            case PointerEventKind::Move:
                if (it != pointers_.end()) it->position = event.pixel;
                break;
            case PointerEventKind::Up:
                if (it == pointers_.end()) break;
                // The Up came in the same batch as its Down. It waits whole, so its position
                // appears only together with Ended.
                if (it->phase == PointerPhase::Began) {
                    waiting.insert(event.id);
                    pointerEvents_.push_back(event);
                } else {
                    it->position = event.pixel;
                    it->phase = PointerPhase::Ended;
                    waiting.insert(event.id);
                }
                break;
        }
    }
    for (Pointer& p : pointers_) {
        auto before = previous.find(p.id);
        if (before == previous.end()) {
            p.delta = glm::vec2(0.0f);
            continue;
        }
        p.delta = p.position - before->second;
        // Only Stationary is promoted, so a pointer lifted at a new place keeps Ended along with
        // its delta.
        if (p.phase == PointerPhase::Stationary && p.delta != glm::vec2(0.0f)) p.phase = PointerPhase::Moved;
    }
}

// --- gamepads ---

void Input::ConnectGamepad(int instanceId, std::shared_ptr<void> platformHandle) {
    // An existing entry keeps its axes and held buttons; only the handle is replaced, which lets
    // go of the old one.
    PadFor(instanceId).handle = std::move(platformHandle);
}

void Input::DisconnectGamepad(int instanceId) {
    auto it = gamepads_.find(instanceId);
    if (it == gamepads_.end()) return;
    // A copy, because ReleaseGamepadButton erases from the original set. Going through it also
    // leaves a button down when another pad still holds it.
    const std::set<GamepadButton> held = it->second.held;
    for (GamepadButton button : held) ReleaseGamepadButton(instanceId, button);
    gamepads_.erase(it);
}

Input::Gamepad& Input::PadFor(int instanceId) { return gamepads_[instanceId]; }

bool Input::IsHeldByOtherPad(int instanceId, GamepadButton button) const {
    for (const auto& [id, pad] : gamepads_) {
        if (id != instanceId && pad.held.count(button)) return true;
    }
    return false;
}

void Input::PressGamepadButton(int instanceId, GamepadButton button) {
    if (GamepadButtonName(button).empty()) return;
    Gamepad& pad = PadFor(instanceId);
    // With two pads holding A, only the first press reaches the key queue, and only the last
    // release does.
    if (!pad.held.insert(button).second) return;
    if (!IsHeldByOtherPad(instanceId, button)) PressKey(GamepadButtonName(button));
}

void Input::ReleaseGamepadButton(int instanceId, GamepadButton button) {
    if (GamepadButtonName(button).empty()) return;
    auto it = gamepads_.find(instanceId);
    if (it == gamepads_.end() || it->second.held.erase(button) == 0) return;
    if (!IsHeldByOtherPad(instanceId, button)) ReleaseKey(GamepadButtonName(button));
}

void Input::SetGamepadAxis(int instanceId, GamepadAxis axis, float value) {
    const auto index = static_cast<std::size_t>(axis);
    if (index >= axes_.size()) return;
    const bool isTrigger = axis == GamepadAxis::TriggerLeft || axis == GamepadAxis::TriggerRight;
    PadFor(instanceId).axes[index] = std::clamp(Finite(value), isTrigger ? 0.0f : -1.0f, 1.0f);
}

void Input::SetStickDeadZone(float deadZone) {
    // The 0.95 cap keeps the divisor 1 - deadZone_ in ApplyDeadZone above zero.
    deadZone_ = std::isfinite(deadZone) ? std::clamp(deadZone, 0.0f, 0.95f) : kDefaultDeadZone;
}

// With a dead zone of 0.2, a stick at length 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 in the same
// direction. The early return also covers length 0, which would divide by zero below.
glm::vec2 Input::ApplyDeadZone(glm::vec2 stick) const {
    const float length = glm::length(stick);
    if (length <= deadZone_) return glm::vec2(0.0f);
    const float scaled = std::min(1.0f, (length - deadZone_) / (1.0f - deadZone_));
    return stick * (scaled / length);
}

glm::vec2 Input::LeftStick() const {
    return ApplyDeadZone({GetAxis(GamepadAxis::LeftX), GetAxis(GamepadAxis::LeftY)});
}

glm::vec2 Input::RightStick() const {
    return ApplyDeadZone({GetAxis(GamepadAxis::RightX), GetAxis(GamepadAxis::RightY)});
}

// --- player controls ---

glm::vec2 Input::MoveAxis() const {
    // Two keys for one direction count once, and opposite directions cancel out.
    auto either = [this](std::string_view a, std::string_view b, GamepadButton pad) {
        return GetKey(a) || GetKey(b) || GetButton(pad) ? 1.0f : 0.0f;
    };
    glm::vec2 move(
        either("D", "Right", GamepadButton::DpadRight) - either("A", "Left", GamepadButton::DpadLeft),
        either("W", "Up", GamepadButton::DpadUp) - either("S", "Down", GamepadButton::DpadDown));
    const glm::vec2 stick = LeftStick();
    // Pads report y downwards, while forward is positive here, so y changes sign.
    move += glm::vec2(stick.x, -stick.y);
    return ClampLength(move);
}

glm::vec2 Input::LookDelta(float deltaSeconds) const {
    glm::vec2 look(0.0f);
    if (pointerCaptured_ || GetMouseButton(MouseButton::Right))
        look += glm::vec2(mouseDelta_.x, -mouseDelta_.y);
    const float seconds = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds : 0.0f;
    const glm::vec2 stick = RightStick();
    // The stick sets a speed and is scaled by time: full tilt at 600 pixels per second for 1/60 s
    // adds 10 pixels. Mouse motion is already a distance and is not scaled.
    look += glm::vec2(stick.x, -stick.y) * (lookStickSpeed_ * seconds);
    return look;
}

bool Input::IsSprintHeld() const { return GetKey("LeftShift") || GetButton(GamepadButton::LeftStick); }

bool Input::IsInteractPressed() const { return GetKeyDown("E") || GetButtonDown(GamepadButton::A); }

bool Input::IsPausePressed() const {
    return GetKeyDown("Escape") || GetKeyDown("Back") || GetButtonDown(GamepadButton::Start);
}

// --- frame ---

void Input::BeginFrame() {
    BeginKeyFrame();
    BeginPointerFrame();
    mousePosition_ = feedMousePosition_;
    mouseDelta_ = feedMouseDelta_;
    mouseWheel_ = feedMouseWheel_;
    // Motion and wheel are sums and start again from zero; the position carries over, since no
    // event means no movement.
    feedMouseDelta_ = glm::vec2(0.0f);
    feedMouseWheel_ = glm::vec2(0.0f);
    axes_.fill(0.0f);
    for (const auto& [id, pad] : gamepads_) {
        for (std::size_t i = 0; i < axes_.size(); ++i) {
            // Compares magnitudes, so -0.8 on one pad beats 0.5 on another. On a tie the pad with
            // the lower instance id wins, as the map is ordered by id.
            if (std::fabs(pad.axes[i]) > std::fabs(axes_[i])) axes_[i] = pad.axes[i];
        }
    }
}

}  // namespace engine
