#pragma once
// PlayerHandler: the player, a first-person walker. Every frame it reads the walking and look
// controls, moves the character controller (slide-along-walls, gravity, sprint gauge), finds
// what the player aims at within reach and hands that to the HUD, then turns the view. It also
// gets the player into and out of the player's own cars (a parked car is swapped for its
// drivable model first), reports the region the player walks into, and can be frozen while
// panels, conversations and tutorial steps run. It holds at most one aimed marker, one car and
// one character (`_ai`) at a time. Getting into and out of cars is in PlayerVehicleEntry.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "AI_Bots/AI.h"
#include "General/Enums.h"
#include "Vehicle/VehicleReferences.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

class InteractableObject;
class Region;
class InterfaceManager;
class TouchInput;
class Vehicle;
class AI_Vendor;
class AI_Buyer;
class BreakableObjectsController;

class VirtualJoystick;

class PlayerHandler : public engine::Component, public engine::TriggerListener {
public:
    static constexpr float kInteractionReach = 3.0f;
    static constexpr float kVehicleReadyCheckSeconds = 0.1f;
    static constexpr int kExitConstraints = 106;  // position x, z and rotation y, z frozen
    static constexpr float kDefaultMouseLookSensitivity = 0.15f;
    static constexpr float kMinMouseLookSensitivity = 0.02f;
    static constexpr float kMaxMouseLookSensitivity = 0.6f;
    static constexpr const char* kMouseLookSensitivityKey = "MouseLookSensitivity";
    static constexpr int kBuiltInFootstepCount = 4;

    // Tuning
    float _walkingSpeed = 5.0f;
    float _runningSpeed = 10.0f;
    float _acceleration = 10.0f;
    int _stamina = 12;
    int _stamina_recovery = 5;
    float _look_senstivity = 1.0f;
    float _look_senstivity_on_walking = 2.0f;
    float _look_smooth_factor = 5.0f;
    float _look_vertical_max = 80.0f;
    float _look_vertical_min = -80.0f;
    float _downForce = -15.0f;
    float _movementVelocityThreshold = 0.01f;
    // Cycle units between steps: the cycle gains about the speed every physics step (50 a
    // second), so walking at 5 gives about two steps a second and running four.
    float _footstepInterval = 120.0f;
    // Filled with the built-in steps at start when none are set.
    std::vector<std::shared_ptr<const engine::AudioClip>> _footstepClips;
    // Desktop look (mouse and right stick), degrees per pixel; read from the preferences at
    // start. Touch look keeps its own formula.
    float mouseLookSensitivity = kDefaultMouseLookSensitivity;
    // Layers the aim ray and the exit-place test look at.
    std::uint32_t layerMask_interactable = 1u << 7;
    // Everything but the shapes only cameras heed (tree crowns).
    std::uint32_t layerMask_exitFromVehicle = ~(1u << VehicleReferences::kLayer_cameraObstacle);

    // References (scene-set)
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::SceneObject> _camera_follow_point;
    // The view the aim ray starts from; the pitch pivot, then the player, when unset.
    engine::Ref<engine::SceneObject> mainCamera;
    // Where the driving controls panel is loaded.
    engine::Ref<engine::SceneObject> container_vehicleControls;
    // The on-screen look area; optional (the mouse and the right stick look too).
    engine::Ref<TouchInput> _touchInput;
    // The footstep source on the player object (found at start when unset).
    engine::Ref<engine::AudioSource> _audioSource_footsteps;
    // The breakable zone on a child, switched on while driving (found at start when unset).
    engine::Ref<::BreakableObjectsController> _breakableObjectsController;

    engine::Ref<AI> _ai;

    // Read-only state
    InteractableObject* GetInteractableObject() const;
    Vehicle* GetVehicle() const;
    AI* Ai() const { return _ai.Get(); }
    engine::SceneObject* Camera_follow_point() const { return _camera_follow_point.Get(); }
    ::BreakableObjectsController* GetBreakableObjectsController() const;
    glm::vec2 CurrentCharacterPosition() const;
    bool CanDetectInteractables() const { return _canDetectInteractables; }
    bool IsRunning() const { return _isRunning; }
    bool PlayerIsOnGround() const { return _playerIsOnGround; }
    float CurrentSpeed() const { return _currentSpeed; }
    glm::vec2 LookValues() const { return _lookValues; }

    // Scripted walking (automation console): the joystick reads `input` for `seconds` of game time.
    void SetScriptedMove(glm::vec2 input, float seconds);
    // Scripted look: turns by the given degrees at once.
    void Look(float deltaYaw, float deltaPitch);

    // Fills the HUD's player hooks: detection pause, stopping the player, the aimed outline,
    // doors opened from where the player stands, getting into the held car.
    void ConnectInterface(InterfaceManager& hud);

    void ToggleMotion(bool mothionState);
    // The on-screen stick of the scene registry, if there is one.
    VirtualJoystick* Joystick() const;
    void PauseInteractableDetection(float delay);
    void DropInteractionRef();
    void DropVehicleRef();
    void DropAIRef(engine::SceneObject* obj);
    void DropAllRef();
    // Aims at `object` as if the ray had hit it; false when it carries no marker.
    bool AimAt(engine::SceneObject* object);
    void InteractWithVehicle();
    void ControllableVehicleLoaded(engine::SceneObject& vehicleObject);
    void ExitVehicle();
    glm::vec3 GetPositionFromAllPossiblePositions(int counter) const;
    static float VerticalAngleLimit(float currentAngle, float min, float max);

    // The stored desktop look sensitivity (degrees per pixel); a missing or damaged value
    // reads as the default, an out-of-range one is clamped.
    static float StoredMouseLookSensitivity();
    // Stores and applies a new desktop look sensitivity (clamped); false when it was not stored.
    bool SetMouseLookSensitivity(float degreesPerPixel);
    // The footstep sounds made in code: the built-in step at a few pitches.
    static std::vector<std::shared_ptr<const engine::AudioClip>> BuiltInFootsteps();
    // The region the player stands in: the last one entered that it has not left.
    Regions CurrentRegion() const;

    // Plays a footstep; returns the index of the clip picked (-1 with no clip). Never the
    // clip played last when there are two or more.
    int PlayFootstep();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    std::string_view TypeName() const override { return "PlayerHandler"; }

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool ControllerEnabled() const;
    void ReadInput();
    // Relative mouse mode: on while the right button is held or after a click into the look
    // area, off with Escape or when the player stops walking.
    void UpdatePointerCapture(bool walking);
    void UpdateSprint(float unscaledDt);
    float TargetSpeed();
    void Move(float dt);
    void DetectInteractable();
    void Rotate(float dt);
    void HandleHit(engine::SceneObject& hitObject, engine::Collider* hitCollider);
    // False when the driving controls did not open (the caller gets the player out again).
    bool GetIn(Vehicle& vehicle);
    void GetOut(Vehicle& vehicle);
    void SwapToDrivable(Vehicle& vehicle);
    void SwapFailed();
    engine::SceneObject& AimOrigin() const;

    bool _isRunning = false;
    bool _canRun = true;
    bool _playerIsOnGround = false;
    bool _canDetectInteractables = true;
    float _currentSpeed = 0.0f;
    float _y_velocity = 0.0f;
    float _runTime = 1.0f;
    glm::vec2 _lookInput{0.0f};         // touch, halved while walking
    glm::vec2 _desktopLookInput{0.0f};  // mouse and right stick, the same turn either way
    glm::vec2 _lookValues{0.0f};
    glm::vec3 _movementInput{0.0f};
    engine::Ref<InteractableObject> _interactableObject;
    engine::Ref<Vehicle> _vehicle;
    // The parked car being swapped for its drivable model (kept apart from the aim's car).
    engine::Ref<engine::SceneObject> _swappingVehicle;
    glm::vec2 _scriptedMove{0.0f};
    double _scriptedMoveUntil = -1.0;
    int _resumeCounter = 0;
    glm::vec2 _lastCharacterPosition{0.0f};
    float _nextFootstepTime = 0.0f;
    float _footstepCycle = 0.0f;
    // The sprint gauge when the HUD has no sprint filler (0..1).
    float _sprintGauge = 1.0f;
    bool _captureByClick = false;
    bool _capturingPointer = false;  // the capture last asked for here
    // Region triggers the player is inside, in the order entered.
    std::vector<engine::Ref<Region>> _regionsInside;
};
