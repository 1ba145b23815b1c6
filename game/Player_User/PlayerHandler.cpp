/*
 * Drives the on-foot player: Update turns raw controls into movement, an aimed object and a view
 * turn, while FixedUpdate turns the distance walked into footsteps. ReadInput must come first,
 * because it fills the look and movement inputs that Move and Rotate consume. Move may also force
 * the forward input while sprinting, which Rotate then sees. The ray hit and the scripted AimAt
 * share HandleHit, which holds markers, cars and characters and tells the HUD; the Drop methods
 * undo this. Trigger callbacks keep the list of regions the player is inside. ToggleMotion(false)
 * clears all pending input.
 */
#include "Player_User/PlayerHandler.h"

#include <algorithm>
#include <cmath>

#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "Input/TouchInput.h"
#include "Input/VirtualJoystick.h"
#include "Location/Region.h"
#include "Other/BreakableObjectsController.h"
#include "Other/Door.h"
#include "Player_User/InteractableObject.h"
#include "UI/InterfaceManager.h"
#include "Vehicle/Vehicle.h"
#include "engine/audio/ClipPresets.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

namespace {

constexpr const char* kLabel = "PlayerHandler";

void Write(const std::string& detail) { engine::Log::Write(kLabel, detail); }

// Compares the squared length, so vectors shorter than 1e-5 count as zero.
bool IsZero(const glm::vec3& v) { return glm::dot(v, v) < 1e-10f; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The built-in footsteps: the code-made step played back at these pitches.
constexpr float kFootstepPitches[PlayerHandler::kBuiltInFootstepCount] = {1.0f, 0.9f, 1.12f, 0.96f};

// Sprinting is asked for by either the manager's flag or the held sprint input, so the input still
// works with no manager.
bool SprintToggle(const engine::Input& input) {
    const GamePlayManager* manager = GamePlayManager::Instance();
    return (manager != nullptr && manager->sprint) || input.IsSprintHeld();
}

// Rounds to three decimals, halves to the even neighbour.
float Round3(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0); }

GamePlayManager* Manager() { return GamePlayManager::Instance(); }

// With no manager the player counts as walking.
bool Driving() {
    const GamePlayManager* manager = Manager();
    return manager != nullptr && manager->DrivingVehicle();
}

bool Talking() {
    const GamePlayManager* manager = Manager();
    return manager != nullptr && manager->talkingToAI;
}

// Writes through the pointer after the wait, so the flag must outlive the routine.
engine::Routine ResumeDetectionAfter(bool* flag, float seconds) {
    co_await engine::Wait::RealSeconds(seconds);
    *flag = true;
}

}  // namespace

// ---- State ----

InteractableObject* PlayerHandler::GetInteractableObject() const { return _interactableObject.Get(); }

Vehicle* PlayerHandler::GetVehicle() const { return _vehicle.Get(); }

// Height is left out, so falling or being lifted straight up does not count as distance walked in
// FixedUpdate.
glm::vec2 PlayerHandler::CurrentCharacterPosition() const {
    const glm::vec3 p = GetTransform().Position();
    return {p.x, p.z};
}

// A missing controller reads as disabled. Update relies on this before it calls Move.
bool PlayerHandler::ControllerEnabled() const {
    const engine::CharacterController* controller = _controller.Get();
    return controller != nullptr && controller->IsEnabled();
}

// Inputs longer than 1 are scaled to length 1, so (3, 4) becomes (0.6, 0.8). A negative duration
// counts as zero, which ends any scripted move at once. A new call replaces the one in progress.
void PlayerHandler::SetScriptedMove(glm::vec2 input, float seconds) {
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    _scriptedMove = input;
    _scriptedMoveUntil = GetWorldRef().GetClock().Time() + static_cast<double>(std::max(0.0f, seconds));
}

// Yaw turns the player object and pitch turns only the pivot, so the body stays upright. The turn
// skips the smoothing in Rotate but keeps the same pitch limits.
void PlayerHandler::Look(float deltaYaw, float deltaPitch) {
    GetTransform().Rotate({0.0f, deltaYaw, 0.0f}, true);
    if (engine::SceneObject* pivot = _camera_follow_point.Get()) {
        glm::vec3 e = pivot->GetTransform().LocalEulerAngles();
        e.x = VerticalAngleLimit(e.x + deltaPitch, _look_vertical_min, _look_vertical_max);
        pivot->GetTransform().SetLocalEulerAngles(e);
    }
}

// Maps angles above 180 to their negative equivalent before clamping. With limits of -80 and 80,
// 350 becomes -10 and is kept, while 100 becomes 80. Without the mapping, 350 would clamp to 80
// and a slight tilt one way would jump to the limit on the other side.
float PlayerHandler::VerticalAngleLimit(float currentAngle, float min, float max) {
    if (currentAngle > 180.0f) currentAngle -= 360.0f;
    return std::clamp(currentAngle, min, max);
}

// ---- Frame ----

BreakableObjectsController* PlayerHandler::GetBreakableObjectsController() const {
    return _breakableObjectsController.Get();
}

// References set in the scene are kept and only empty ones are looked up. The footstep source is
// added to the object if none is found there.
void PlayerHandler::Start() {
    if (_controller.Get() == nullptr) _controller = GetObject().GetComponent<engine::CharacterController>();
    _canDetectInteractables = true;
    if (_audioSource_footsteps.Get() == nullptr)
        _audioSource_footsteps = GetObject().GetComponent<engine::AudioSource>();
    if (_audioSource_footsteps.Get() == nullptr)
        _audioSource_footsteps = GetObject().AddComponent<engine::AudioSource>();
    if (_footstepClips.empty()) _footstepClips = BuiltInFootsteps();
    if (_breakableObjectsController.Get() == nullptr)
        _breakableObjectsController = GetObject().GetComponentInChildren<BreakableObjectsController>(true);
    mouseLookSensitivity = StoredMouseLookSensitivity();
    // Starts the distance measurement here, so the first physics step does not count the way from
    // the origin as walking.
    _lastCharacterPosition = CurrentCharacterPosition();
}

// Corrects the value for the caller only; the stored preference is left as it was. For example, a
// stored 2.0 is returned as 0.6.
float PlayerHandler::StoredMouseLookSensitivity() {
    engine::PreferencesStore& store = GeneralData::Preferences();
    const float stored = store.GetFloat(kMouseLookSensitivityKey, kDefaultMouseLookSensitivity);
    // This test has to come before the clamp, because std::clamp passes NaN through unchanged.
    if (!std::isfinite(stored)) {
        Write(std::string("stored ") + kMouseLookSensitivityKey + " is not a number; using the default");
        return kDefaultMouseLookSensitivity;
    }
    const float clamped = std::clamp(stored, kMinMouseLookSensitivity, kMaxMouseLookSensitivity);
    if (clamped != stored) {
        Write(std::string("stored ") + kMouseLookSensitivityKey + " " + std::to_string(stored) +
              " is out of range; using " + std::to_string(clamped));
    }
    return clamped;
}

// A value that is not finite changes neither the current setting nor the stored one. Out-of-range
// values are clamped, stored and reported as success.
bool PlayerHandler::SetMouseLookSensitivity(float degreesPerPixel) {
    if (!std::isfinite(degreesPerPixel)) {
        Write("SetMouseLookSensitivity > not a number, kept " + std::to_string(mouseLookSensitivity));
        return false;
    }
    mouseLookSensitivity = std::clamp(degreesPerPixel, kMinMouseLookSensitivity, kMaxMouseLookSensitivity);
    GeneralData::StoreFloat(kMouseLookSensitivityKey, mouseLookSensitivity);
    return true;
}

// Returns an empty list when the preset is unavailable; PlayFootstep then does nothing. A variant
// that cannot be created is skipped, so the list may hold fewer than kBuiltInFootstepCount clips.
std::vector<std::shared_ptr<const engine::AudioClip>> PlayerHandler::BuiltInFootsteps() {
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    const std::shared_ptr<const engine::AudioClip> step = engine::ClipPresets::Make("footstep");
    if (step == nullptr) {
        Write("BuiltInFootsteps > no built-in footstep sound, the player walks silently");
        return clips;
    }
    // A clip declared at another rate plays at another pitch: the same step, a different shoe.
    for (int i = 0; i < kBuiltInFootstepCount; ++i) {
        const float pitch = kFootstepPitches[i];
        // For example, a step recorded at 22050 samples a second with pitch 0.9 is declared at
        // 19845, so it sounds lower and lasts longer.
        const int rate = static_cast<int>(std::lround(static_cast<float>(step->SampleRate()) * pitch));
        if (auto clip = engine::AudioClip::Create("footstep_" + std::to_string(i), step->Channels(), rate,
                                                  step->Samples())) {
            clips.push_back(std::move(clip));
        }
    }
    return clips;
}

void PlayerHandler::FixedUpdate() {
    const glm::vec2 now = CurrentCharacterPosition();
    const float d = glm::distance(now, _lastCharacterPosition);
    // Distance is measured from the actual position, so pushing against a wall without moving
    // makes no steps. At 50 physics steps a second, the 0.01 threshold is about 0.5 units a
    // second.
    if (d >= _movementVelocityThreshold && _playerIsOnGround) {
        const engine::CharacterController* controller = _controller.Get();
        const glm::vec3 v = controller != nullptr ? controller->Velocity() : glm::vec3(0.0f);
        if (glm::dot(v, v) > 0.0f) {
            // The speed dominates the sum: walking at 5 covers 0.1 in a physics step, so the
            // second term adds only 0.02 * 0.1 = 0.002.
            _footstepCycle += glm::length(v) + engine::Clock::FixedDeltaTime * d;
            if (_footstepCycle > _nextFootstepTime) {
                // The next step is counted from the current cycle value, so an overshoot does not
                // shorten the following interval.
                _nextFootstepTime = _footstepCycle + _footstepInterval;
                PlayFootstep();
            }
        }
    }
    _lastCharacterPosition = now;
}

// Slot 0 holds the clip played last, and the pick is made from the other slots. With four clips, a
// pick of 2 swaps slots 0 and 2, so the next pick from 1 to 3 cannot repeat it. The returned index
// is the slot before the swap.
int PlayerHandler::PlayFootstep() {
    const int n = static_cast<int>(_footstepClips.size());
    if (n == 0) return -1;
    // With one clip there is nothing to alternate with: it plays every step.
    const int i = n == 1 ? 0 : GetWorldRef().GetRandom().Range(1, n);
    if (engine::AudioSource* source = _audioSource_footsteps.Get())
        source->PlayOneShot(_footstepClips[static_cast<std::size_t>(i)]);
    std::swap(_footstepClips[0], _footstepClips[static_cast<std::size_t>(i)]);
    return i;
}

void PlayerHandler::Update() {
    const engine::Clock& clock = GetWorldRef().GetClock();
    const float dt = clock.DeltaTime();
    ReadInput();
    // Without an enabled controller the sprint gauge neither drains nor refills, but detection and
    // the view still run.
    if (ControllerEnabled()) {
        UpdateSprint(clock.UnscaledDeltaTime());
        Move(dt);
    }
    DetectInteractable();
    Rotate(dt);
}

// Later sources override earlier ones: the input axis, then a tilted on-screen stick, then a
// scripted move that is still running.
void PlayerHandler::ReadInput() {
    const bool walking = !Driving() && ControllerEnabled();
    // Runs before the early return, so a capture taken while walking is released once walking
    // stops. It also runs before the touch area is read, which depends on the capture state.
    UpdatePointerCapture(walking);
    if (!walking) {
        _lookInput = glm::vec2(0.0f);
        _desktopLookInput = glm::vec2(0.0f);
        _movementInput = glm::vec3(0.0f);
        return;
    }
    engine::World& world = GetWorldRef();
    const engine::Input& input = world.GetInput();
    glm::vec2 axis = input.MoveAxis();
    if (const VirtualJoystick* stick = Joystick();
        stick != nullptr && stick->InputDirection() != glm::vec3(0.0f)) {
        axis = {stick->InputDirection().x, stick->InputDirection().z};
    }
    if (world.GetClock().Time() < _scriptedMoveUntil) axis = _scriptedMove;
    _movementInput = {axis.x, 0.0f, axis.y};
    const bool still = IsZero(_movementInput);
    // With the default values the walking multiplier of 2 cancels the halving in Rotate: a 10
    // pixel drag gives 10 * 1 * 0.02 = 0.2 standing and 10 * 2 * 0.02 * 0.5 = 0.2 walking.
    const float sensitivity = still ? _look_senstivity : _look_senstivity_on_walking;
    // Touch: the drag in pixels times the multiplier and the fixed step. A captured pointer's
    // drags over the look area are the mouse's, counted below.
    glm::vec2 touch(0.0f);
    if (const TouchInput* area = _touchInput.Get(); area != nullptr && !input.IsPointerCaptured())
        touch = glm::vec2(area->InputDirection());
    _lookInput = touch * sensitivity * engine::Clock::FixedDeltaTime;
    // Desktop: this frame's mouse motion (a resting mouse gives zero) and the right stick, at
    // degrees per pixel.
    const glm::vec2 look = input.LookDelta(world.GetClock().UnscaledDeltaTime());
    // The look vectors hold pitch in x and yaw in y, so the mouse axes are swapped here.
    _desktopLookInput = glm::vec2(-look.y, look.x) * mouseLookSensitivity;
}

// Capture lasts while the right button is held, or after a click until Escape or the end of
// walking. Escape does not end a capture while the right button is still down.
void PlayerHandler::UpdatePointerCapture(bool walking) {
    engine::Input& input = GetWorldRef().GetInput();
    const bool escape = input.GetKeyDown("Escape");
    if (!walking || escape) _captureByClick = false;
    // A left click that lands on the look area (not on a button over it) takes the pointer.
    if (const TouchInput* area = _touchInput.Get(); walking && area != nullptr && area->RecordingInput() &&
                                                    input.GetMouseButtonDown(engine::MouseButton::Left)) {
        _captureByClick = true;
    }
    const bool capture = _captureByClick || (walking && input.GetMouseButton(engine::MouseButton::Right));
    // Only our own changes are passed on, so a capture set elsewhere stands until Escape.
    if (capture != _capturingPointer) input.SetPointerCaptured(capture);
    _capturingPointer = capture;
    // Releases a capture that was set elsewhere too, since the comparison above sees no change of
    // our own in that case.
    if (escape && !capture) input.SetPointerCaptured(false);
}

// _runTime changes meaning with the state: while running it is the share of stamina used,
// otherwise the share recovered. Each switch therefore recomputes it from the gauge. Time is
// unscaled, so the game's time scale does not alter drain or refill.
void PlayerHandler::UpdateSprint(float unscaledDt) {
    InterfaceManager* hud = InterfaceManager::Instance();
    const bool toggle = SprintToggle(GetWorldRef().GetInput());
    // The gauge is the sprint button's filler; a HUD without one leaves it to our own value.
    const bool hasFiller = hud != nullptr && hud->_sprintFiller.Get() != nullptr;
    const float fill = hasFiller ? hud->SprintButton_FillAmont() : _sprintGauge;
    auto setFill = [this, hud, hasFiller](float value) {
        _sprintGauge = Clamp01(value);
        if (hasFiller) hud->SetSprintButton_FillAmont(_sprintGauge);
    };
    if (toggle && _canRun) {
        if (!_isRunning) {
            _isRunning = true;
            // A gauge at 0.4 starts the run at 0.6, which leaves 0.4 * 12 = 4.8 seconds with the
            // default stamina.
            _runTime = Clamp01(1.0f - fill);
        }
        if (_runTime < 1.0f) {
            // The lower bound of 1 keeps a zero or negative stamina setting from dividing by zero
            // or running the gauge backwards.
            _runTime += unscaledDt / static_cast<float>(std::max(1, _stamina));
            setFill(1.0f - _runTime);
        } else {
            // Exhausted: the next frame ends the sprint and starts the refill from empty.
            _canRun = false;
        }
    } else {
        // Reached when sprint is let go or after exhaustion. A gauge at 0.4 continues from there
        // and is full after 0.6 * 5 = 3 seconds with the default recovery.
        if (_isRunning) {
            _isRunning = false;
            _runTime = Clamp01(fill);
        }
        if (_runTime < 1.0f) {
            _runTime += unscaledDt / static_cast<float>(std::max(1, _stamina_recovery));
            setFill(_runTime);
        } else {
            // After exhaustion, running is possible again only once the gauge is full. A sprint
            // let go earlier leaves _canRun set, so it can restart from a partly filled gauge.
            _canRun = true;
        }
    }
}

// Not a plain query: sprinting sets the forward input to 1, so the player moves ahead even with
// the stick at rest, while sideways input still steers. An exhausted player who keeps sprint on
// walks forward at walking speed.
float PlayerHandler::TargetSpeed() {
    const bool toggle = SprintToggle(GetWorldRef().GetInput());
    if (_isRunning) {
        _movementInput.z = 1.0f;
        return _runningSpeed;
    }
    if (toggle) {
        _movementInput.z = 1.0f;
        return _walkingSpeed;
    }
    return IsZero(_movementInput) ? 0.0f : _walkingSpeed;
}

void PlayerHandler::Move(float dt) {
    // Used without a null check, because Update calls Move only when ControllerEnabled is true.
    engine::CharacterController* controller = _controller.Get();
    const float target = TargetSpeed();
    const glm::vec3 v = controller->Velocity();
    const float speed = std::sqrt(v.x * v.x + v.z * v.z);
    // Closes part of the gap each frame and snaps to the target within 0.1. From rest towards 5
    // with dt 0.02 and acceleration 10, the first frame gives 0 + 5 * 0.2 = 1.
    if (speed < target - 0.1f || speed > target + 0.1f) {
        _currentSpeed = Round3(speed + (target - speed) * Clamp01(dt * _acceleration));
    } else {
        _currentSpeed = target;
    }
    // Stays zero without input, so the player stops moving sideways at once, even while
    // _currentSpeed is still falling.
    glm::vec3 direction(0.0f);
    if (!IsZero(_movementInput)) {
        const engine::Transform& view = AimOrigin().GetTransform();
        glm::vec3 forward = view.Forward();
        // Flattened and normalized again, so looking up or down does not slow the walk. Looking
        // straight up or down leaves no forward direction.
        forward.y = 0.0f;
        forward = glm::length(forward) > 1e-5f ? glm::normalize(forward) : glm::vec3(0.0f);
        direction = view.Right() * _movementInput.x + forward * _movementInput.z;
        direction.y = 0.0f;
        // Normalizing makes the stick give a direction only: a half tilt walks at full speed, and
        // diagonals are no faster.
        direction = glm::length(direction) > 1e-5f ? glm::normalize(direction) : glm::vec3(0.0f);
    }
    // On the ground the fall speed is held at -1, a small push down that keeps contact, instead of
    // building up. In the air _downForce adds up: -15 * 0.02 = -0.3 per frame at dt 0.02.
    if (controller->IsGrounded() && _y_velocity < 0.0f) {
        _playerIsOnGround = true;
        _y_velocity = -1.0f;
    } else {
        _playerIsOnGround = false;
        _y_velocity += _downForce * dt;
    }
    controller->Move(direction * _currentSpeed * dt + glm::vec3(0.0f, _y_velocity * dt, 0.0f));
}

// Moves _lookValues part of the way to the input each frame and turns by the result. With factor 5
// and dt 0.02 the share is 0.1, so a single 10 degree mouse input while standing turns 1, then
// 0.9, then 0.81 degrees. Mouse and right stick input is not halved while walking, but it shares
// the slower smoothing.
void PlayerHandler::Rotate(float dt) {
    glm::vec2 look = _lookInput;
    float smoothing = _look_smooth_factor;
    if (!IsZero(_movementInput)) {
        look *= 0.5f;
        smoothing *= 0.5f;
    }
    look += _desktopLookInput;
    _lookValues += (look - _lookValues) * Clamp01(smoothing * dt);
    // Placed after the smoothing, so old look values still fade out while driving although the
    // view is not turned.
    if (Driving()) return;
    GetTransform().Rotate({0.0f, _lookValues.y, 0.0f}, true);
    if (engine::SceneObject* pivot = _camera_follow_point.Get()) {
        glm::vec3 e = pivot->GetTransform().LocalEulerAngles();
        e.x = VerticalAngleLimit(e.x + _lookValues.x, _look_vertical_min, _look_vertical_max);
        pivot->GetTransform().SetLocalEulerAngles(e);
    }
}

// Falls back from the camera to the pitch pivot and then the player, so a reference can always be
// returned.
engine::SceneObject& PlayerHandler::AimOrigin() const {
    if (engine::SceneObject* camera = mainCamera.Get()) return *camera;
    if (engine::SceneObject* pivot = _camera_follow_point.Get()) return *pivot;
    return GetObject();
}

// ---- Motion and detection ----

void PlayerHandler::ConnectInterface(InterfaceManager& hud) {
    // The hooks hold a Ref and check it on each call, so one called after the player is gone does
    // nothing.
    engine::Ref<PlayerHandler> self(this);
    hud.pauseInteractableDetection = [self](float seconds) {
        if (PlayerHandler* p = self.Get()) p->PauseInteractableDetection(seconds);
    };
    hud.resumeInteractableDetection = [self] {
        if (PlayerHandler* p = self.Get()) p->_canDetectInteractables = true;
    };
    hud.stopPlayerMotion = [self] {
        if (PlayerHandler* p = self.Get()) p->ToggleMotion(false);
    };
    // Works on the object it is given, not on the held marker, and leaves the held references
    // alone.
    hud.disableOutline = [](engine::SceneObject& object) {
        if (InteractableObject* marker = object.GetComponent<InteractableObject>())
            marker->SetOutlineActive(false);
    };
    // Returns false when the object has no door on itself or its parents. The player's position is
    // passed along with the request.
    hud.toggleDoor = [self](engine::SceneObject& object) {
        Door* door = object.GetComponentInParent<Door>(true);
        PlayerHandler* p = self.Get();
        if (door == nullptr || p == nullptr) return false;
        door->ToggleDoorState(p->GetTransform().Position());
        return true;
    };
    hud.driveHeldVehicle = [self] {
        if (PlayerHandler* p = self.Get()) p->InteractWithVehicle();
    };
}

// Looked up on each call, so a null result means there is no registry or no stick in it at that
// moment.
VirtualJoystick* PlayerHandler::Joystick() const {
    ReferenceManager* refs = ReferenceManager::Instance();
    return refs != nullptr ? refs->joystick.Get() : nullptr;
}

// Enabling only turns the controller back on. Disabling also clears everything that could keep the
// player moving or turning.
void PlayerHandler::ToggleMotion(bool mothionState) {
    if (engine::CharacterController* controller = _controller.Get()) controller->SetEnabled(mothionState);
    if (mothionState) return;
    _playerIsOnGround = false;  // no footsteps while frozen or carried by a car
    // A disabled collider hears no trigger exits: the regions it stood in are re-entered when
    // it comes back, so none is kept to fall back on meanwhile.
    _regionsInside.clear();
    _lookInput = glm::vec2(0.0f);
    _desktopLookInput = glm::vec2(0.0f);
    _movementInput = glm::vec3(0.0f);
    // Rotate still runs while the controller is off, so a leftover smoothed turn would keep the
    // view drifting.
    _lookValues = glm::vec2(0.0f);
    _scriptedMoveUntil = -1.0;
    if (TouchInput* area = _touchInput.Get()) area->ResetInput();
    if (VirtualJoystick* stick = Joystick()) stick->ResetInput();
    if (InterfaceManager* hud = InterfaceManager::Instance()) hud->Toggle_Sprint(false);
}

// A delay of zero or less pauses until something else turns detection back on. With overlapping
// timed pauses, the first timer to end resumes it: 2 seconds, then 5 more asked for one second
// later, resumes at 2.
void PlayerHandler::PauseInteractableDetection(float delay) {
    _canDetectInteractables = false;
    if (delay <= 0.0f) return;
    // Each resumption is its own routine under its own name, so a later pause never cancels it.
    StartRoutine(ResumeDetectionAfter(&_canDetectInteractables, delay),
                 "ResumeDetection" + std::to_string(++_resumeCounter));
}

// While paused or talking it returns before any drop, so whatever is held stays held.
void PlayerHandler::DetectInteractable() {
    if (!_canDetectInteractables) return;
    if (Talking()) return;
    // No view to aim from (a player without camera pivot): what is held is left as it is.
    if (mainCamera.Get() == nullptr && _camera_follow_point.Get() == nullptr) return;
    const engine::Transform& view = AimOrigin().GetTransform();
    const auto hit =
        engine::Physics(GetWorldRef())
            .Raycast(view.Position(), view.Forward(), kInteractionReach, layerMask_interactable, true);
    engine::SceneObject* object = hit ? hit->object.Get() : nullptr;
    // A hit object on layer 0 is treated like no hit, and everything held is let go, except the
    // car while driving.
    if (object == nullptr || object->Layer() == 0) {
        DropInteractionRef();
        DropVehicleRef();
        DropAIRef(nullptr);
        return;
    }
    HandleHit(*object, hit->collider.Get());
}

// Skips the reach, layer and pause checks of the ray. True means only that a marker was found;
// HandleHit may still decline it, for example a character while driving. With detection on, the
// next frame's ray can replace the result.
bool PlayerHandler::AimAt(engine::SceneObject* object) {
    if (object == nullptr || object->GetComponent<InteractableObject>() == nullptr) {
        Write("AimAt > no interactable on " + std::string(object != nullptr ? object->Name() : "nothing"));
        return false;
    }
    HandleHit(*object, nullptr);
    return true;
}

// First lets go of what no longer matches the hit, then takes hold of the new object. Outline and
// HUD change only when a new marker gets through the switch, so aiming steadily at one object does
// not repeat them.
void PlayerHandler::HandleHit(engine::SceneObject& hitObject, engine::Collider* hitCollider) {
    InteractableObject* marker = hitObject.GetComponent<InteractableObject>();
    if (InteractableObject* held = _interactableObject.Get();
        held != nullptr && &held->GetObject() != &hitObject) {
        Vehicle* car = _vehicle.Get();
        // Moving the aim to another part of the held car must not drop it, so the hit object and
        // its collider are both compared with the car's hierarchy.
        const bool sameCar =
            held->_interactableObjectType == InteractableObjectType::Vehicle && car != nullptr &&
            (hitObject.IsChildOf(car->GetObject()) || &hitObject == &car->GetObject() ||
             (hitCollider != nullptr && hitCollider->GetObject().IsChildOf(car->GetObject())));
        if (!sameCar) {
            DropInteractionRef();
            // A new object: what was held for the old one goes too (kept while driving or talking).
            DropVehicleRef();
            if (!Talking()) DropAIRef(nullptr);
        }
    }
    if (marker == nullptr) return;
    InterfaceManager* hud = InterfaceManager::Instance();
    if (hud != nullptr) hud->Change_CenterPointerColor(true);
    engine::SceneObject* main = marker->MainObject();
    const InteractableObjectType type = marker->_interactableObjectType;
    switch (type) {
        case InteractableObjectType::Vehicle: {
            // While driving the drop does nothing, so the car being driven stays the held one
            // whatever is aimed at.
            if (_vehicle.Get() != nullptr && &_vehicle->GetObject() != main) DropVehicleRef();
            if (_vehicle.Get() != nullptr) {
                _interactableObject = marker;
                return;
            }
            Vehicle* vehicle = main != nullptr ? main->GetComponent<Vehicle>() : nullptr;
            if (vehicle == nullptr) return;
            _vehicle = vehicle;
            // A car that is not owned or is busy is remembered in _vehicle but gets no outline and
            // no HUD entry.
            if (!vehicle->owned || vehicle->vehicleIsBusy) return;
            break;
        }
        case InteractableObjectType::AI_Vendor:
        case InteractableObjectType::AI_Buyer:
        case InteractableObjectType::AI_RepairManager: {
            if (Driving()) return;  // no talk from behind the wheel
            if (_ai.Get() != nullptr && &_ai->GetObject() != main) DropAIRef(nullptr);
            // The same character is already held, so there is nothing new to show.
            if (_ai.Get() != nullptr) return;
            AI* ai = main != nullptr ? main->GetComponent<AI>() : nullptr;
            if (ai == nullptr) return;
            // A seller cannot be talked to before he has named his price.
            if (type == InteractableObjectType::AI_Vendor && ai->initialPrice <= 0) return;
            _ai = ai;
            break;
        }
        case InteractableObjectType::Computer:
        case InteractableObjectType::Door:
            break;
        // Other types change the centre pointer but get no outline or HUD entry.
        default:
            return;
    }
    if (_interactableObject.Get() == marker) return;  // already shown for this marker
    _interactableObject = marker;
    marker->SetOutlineActive(true);
    if (hud != nullptr) hud->Set_CurrentInteractable(type, main);
}

// Clears the outline and the HUD entry before forgetting the marker. With nothing held it returns
// early, so the HUD is not reset every frame.
void PlayerHandler::DropInteractionRef() {
    InteractableObject* held = _interactableObject.Get();
    if (held == nullptr) return;
    held->SetOutlineActive(false);
    if (InterfaceManager* hud = InterfaceManager::Instance())
        hud->Set_CurrentInteractable(InteractableObjectType::none, nullptr);
    _interactableObject.Reset();
}

// The driven car is needed until the player gets out, so it is kept while driving.
void PlayerHandler::DropVehicleRef() {
    if (Driving()) return;
    _vehicle.Reset();
}

// The argument only decides how firm the drop is: with an object a running conversation keeps the
// character, with null it is dropped regardless.
void PlayerHandler::DropAIRef(engine::SceneObject* obj) {
    if (_ai.Get() == nullptr) return;
    if (obj != nullptr && Talking()) return;
    _ai.Reset();
    if (InterfaceManager* hud = InterfaceManager::Instance()) hud->Change_TalkButton_ActiveState(false);
}

// The car still survives this while driving, because DropVehicleRef refuses.
void PlayerHandler::DropAllRef() {
    DropInteractionRef();
    DropVehicleRef();
    DropAIRef(nullptr);
}

// ---- Regions ----

Regions PlayerHandler::CurrentRegion() const {
    // Searches from the newest entry back and skips references that no longer resolve.
    for (auto it = _regionsInside.rbegin(); it != _regionsInside.rend(); ++it) {
        if (const Region* region = it->Get()) return region->RegionName();
    }
    return Regions::none;
}

void PlayerHandler::OnTriggerEnter(engine::Collider& other) {
    Region* region = other.GetObject().GetComponent<Region>();
    if (region == nullptr) return;
    // Entering a region again moves it to the end instead of listing it twice, so one exit is
    // enough to remove it.
    std::erase_if(_regionsInside, [region](const engine::Ref<Region>& r) { return r.Get() == region; });
    _regionsInside.emplace_back(region);
    GeneralData::Instance().currentRegion = region->RegionName();
    if (region->RegionName() == Regions::District) {
        if (GamePlayManager* manager = Manager()) manager->Load_RegionVendors(Regions::District, false);
    }
}

void PlayerHandler::OnTriggerExit(engine::Collider& other) {
    const Region* region = other.GetObject().GetComponent<Region>();
    if (region == nullptr) return;
    // Overlapping regions: leaving one the player is still inside another of keeps that one.
    std::erase_if(_regionsInside,
                  [region](const engine::Ref<Region>& r) { return r.Get() == nullptr || r.Get() == region; });
    // Must follow the removal above, so the region just left cannot be reported. After entering A
    // and then B, leaving B gives A, and leaving A as well gives none.
    GeneralData::Instance().currentRegion = CurrentRegion();
    if (region->RegionName() == Regions::District) {
        if (GamePlayManager* manager = Manager()) manager->Unload_RegionVendors(Regions::District, false);
    }
}
