/*
 * Moves the player into and out of a car. InteractWithVehicle is the hub: a car with driving
 * controls is entered or left on the spot, while a parked one goes through SwapToDrivable, whose
 * load ends in ControllableVehicleLoaded. That starts a routine which waits until the new car is
 * ready and then calls InteractWithVehicle again, this time to get in. GetIn and GetOut are
 * opposites, and GetOut also cleans up after a GetIn that failed. The shared state is _vehicle,
 * the car acted on, and _swappingVehicle, the parked car held during a load.
 */
#include "Player_User/PlayerVehicleEntry.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Audio/SFXHandler_Gameplay.h"
#include "General/AssetLoadHandler.h"
#include "General/GamePlayManager.h"
#include "General/ReferenceManager.h"
#include "General/ResourceHandler.h"
#include "General/SavedDataHandler.h"
#include "General/SavedVehicleData.h"
#include "Location/GarageHandler.h"
#include "Other/BreakableObjectsController.h"
#include "Player_User/PlayerHandler.h"
#include "UI/InterfaceManager.h"
#include "UI/VehicleControlsView.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/Vehicle.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/routine/Routine.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLabel = "PlayerHandler";

void Write(const std::string& detail) { engine::Log::Write(kLabel, detail); }

// Compares the squared length, so anything shorter than 1e-5 counts as zero. ExitVehicle uses this
// to recognise the end of the exit places.
bool IsZero(const glm::vec3& v) { return glm::dot(v, v) < 1e-10f; }

GamePlayManager* Manager() { return GamePlayManager::Instance(); }

bool Driving() {
    const GamePlayManager* manager = Manager();
    return manager != nullptr && manager->DrivingVehicle();
}

// Polls until the loaded car reports ready, then gets in through the normal interaction. The
// reference is taken by value because the car can disappear between two polls, in which case the
// routine ends without touching the player.
engine::Routine WaitForVehicleReady(PlayerHandler* player, engine::Ref<Vehicle> vehicle) {
    while (vehicle.Get() != nullptr && !vehicle->VehicleReady()) {
        co_await engine::Wait::Seconds(PlayerHandler::kVehicleReadyCheckSeconds);
    }
    if (vehicle.Get() == nullptr) co_return;
    player->InteractWithVehicle();
    player->PauseInteractableDetection(1.0f);
}

}  // namespace

glm::vec3 PlayerVehicleEntry::ExitPlacePosition(const engine::BoxCollider& box, float playerScale,
                                                int counter) {
    // Out-of-range counters give the zero vector, which callers read as "no more places".
    if (counter < 0 || counter >= static_cast<int>(kExitPlaces.size())) return glm::vec3(0.0f);
    const ExitPlace& place = kExitPlaces[static_cast<std::size_t>(counter)];
    const engine::Transform& t = box.GetTransform();
    const glm::vec3 c = t.Position() + box.center;
    const float playerHalfWidth = playerScale * 0.51f;
    // For a box 2 wide and 4 long and a player of scale 1, the half width is 0.51 and the side
    // distance 1.1 + 0.51 = 1.61. The entry {-1, -0.5, 0} is then 1.61 to the left and 2 back, and
    // {0, 0.5, 1} is 2 + 0.51 = 2.51 ahead.
    const float sideDistance = box.size.x * 0.55f + playerHalfWidth;
    const float length = box.size.z;
    return c + t.Right() * (place.side * sideDistance) +
           t.Forward() * (place.along * length + place.beyondEnd * playerHalfWidth);
}

void PlayerHandler::InteractWithVehicle() {
    Vehicle* vehicle = _vehicle.Get();
    if (vehicle == nullptr) return;
    // A busy car refuses entry, but a player who is already driving is let through so that getting
    // out still works.
    if (vehicle->vehicleIsBusy && !Driving()) {
        Write("InteractWithVehicle > " + vehicle->GetObject().Name() +
              " is busy (in its repair); not entered");
        return;
    }
    if (ControllableVehicle* drivable = vehicle->Controllable()) {
        engine::VehicleController* controller = drivable->physicsController.Get();
        // All three conditions must hold to count as driving. Otherwise the interaction is taken
        // as a wish to get in.
        const bool driving = controller != nullptr && controller->canControl && Driving();
        if (driving) {
            GetOut(*vehicle);
        } else if (!GetIn(*vehicle)) {
            // No driving controls, so no way out of the car: the player stays on foot.
            GetOut(*vehicle);
            if (InterfaceManager* hud = InterfaceManager::Instance())
                hud->Change_FPS_Controls_ActiveState(true);
            if (GamePlayManager* manager = Manager()) manager->SetDrivingVehicle(false);
            return;
        }
        // Read again after GetIn or GetOut has changed canControl, so the manager is told the new
        // state and not the one the interaction began with.
        const bool nowDriving = controller != nullptr && controller->canControl;
        if (GamePlayManager* manager = Manager()) manager->SetDrivingVehicle(nowDriving);
        drivable->ToggleVirtualCamera();
        if (SFXHandler_Gameplay* sfx = SFXHandler_Gameplay::Instance.Get()) sfx->Play_Vehicle_Door_Sound();
        return;
    }
    // Reached only by a car without driving controls. A sale price above zero means it is on sale,
    // and it is taken off before the swap begins.
    if (const SavedVehicleData* record = vehicle->SavedVehicleData();
        record != nullptr && record->salePrice > 0 && SavedDataHandler::Instance != nullptr) {
        // The record keeps the place the car is taken from, not its bay's.
        SavedDataHandler::Instance->RemoveVehicleFromSale(vehicle->savedVehicleDataIndex,
                                                          vehicle->GetTransform().Position(),
                                                          vehicle->GetTransform().EulerAngles().y);
    }
    SwapToDrivable(*vehicle);
}

// Hands control to the car first and opens the driving panel last. When the panel does not open it
// returns false with the earlier steps still in force, so the caller must run GetOut to undo them.
bool PlayerHandler::GetIn(Vehicle& vehicle) {
    ControllableVehicle* drivable = vehicle.Controllable();
    if (engine::VehicleController* controller = drivable->physicsController.Get()) {
        controller->canControl = true;
        controller->StartEngine();
    }
    if (auto* body = vehicle.GetObject().GetComponent<engine::Rigidbody>()) {
        // Clears the constraints that GetOut sets, as a body with frozen axes or a kinematic one
        // would not respond to driving forces.
        body->constraints = 0;
        body->isKinematic = false;
    }
    if (BreakableObjectsController* zone = _breakableObjectsController.Get())
        zone->ActivateZone(vehicle.GetTransform().Position(), -1.0f);
    // The player becomes a child of the car and keeps its world pose, so it travels along until
    // ExitVehicle detaches it.
    GetObject().SetParent(&vehicle.GetObject(), true);
    ToggleMotion(false);
    vehicle.Change_VehicleOwnershipBadge_ActiveStatus(false);
    ResourceHandler* resources = ResourceHandler::Instance();
    engine::SceneObject* panel =
        resources != nullptr ? resources->Load_VehicleControls(container_vehicleControls.Get()) : nullptr;
    if (panel == nullptr) {
        Write("GetIn > the driving controls did not open; the player gets out again");
        return false;
    }
    if (auto* view = panel->GetComponent<VehicleControlsView>()) view->SetVehicle(drivable);
    return true;
}

// Needs a car with driving controls, since the result of Controllable() is used unchecked. The
// player is placed beside the car by ExitVehicle before motion is switched on again.
void PlayerHandler::GetOut(Vehicle& vehicle) {
    ControllableVehicle* drivable = vehicle.Controllable();
    if (engine::VehicleController* controller = drivable->physicsController.Get()) {
        controller->canControl = false;
        controller->StopEngine();
    }
    if (auto* body = vehicle.GetObject().GetComponent<engine::Rigidbody>())
        body->constraints = kExitConstraints;
    if (BreakableObjectsController* zone = _breakableObjectsController.Get()) zone->DeactivateZone();
    ExitVehicle();
    ToggleMotion(true);
    drivable->PlayerGotOut();
}

// Starts an asynchronous exchange of the parked car for its drivable model. Success continues in
// ControllableVehicleLoaded and failure in SwapFailed.
void PlayerHandler::SwapToDrivable(Vehicle& vehicle) {
    ReferenceManager* refs = ReferenceManager::Instance();
    AssetLoadHandler* loader = refs != nullptr ? refs->assetLoadHandler.Get() : nullptr;
    if (loader == nullptr) {
        Write("InteractWithVehicle > no AssetLoadHandler, the car stays parked");
        return;
    }
    PauseInteractableDetection(0.0f);
    if (InterfaceManager* hud = InterfaceManager::Instance()) hud->Change_InteractButton_ActiveState(false);
    // Our own reference: the aim may drop or change the held car while the new model loads.
    _swappingVehicle = &vehicle.GetObject();
    // The pose is read up front so that the new model can be asked for at the place and angle of
    // the parked car.
    const glm::vec3 pos = vehicle.GetTransform().Position();
    const glm::vec3 angle = vehicle.GetTransform().EulerAngles();
    DropAllRef();
    const bool started = loader->SwapVehicle(
        vehicle.GetObject(), true, pos, angle,
        [this](engine::SceneObject& car) {
            // The parked car may be gone by the time the load ends, so it is looked up through the
            // reference. It leaves the garage's list before the new car is taken up.
            if (engine::SceneObject* old = _swappingVehicle.Get()) {
                if (Vehicle* parked = old->GetComponent<Vehicle>()) {
                    if (GarageHandler* garage = GarageHandler::Instance())
                        garage->RemovePlayerVehicle(*parked, false);
                }
            }
            _swappingVehicle.Reset();
            ControllableVehicleLoaded(car);
        },
        [this] { SwapFailed(); });
    // A refused start gets the same recovery as a failed load, otherwise the player would be left
    // without the car reference and controls given up above.
    if (!started) {
        Write("InteractWithVehicle > the car is not a recorded car, it stays parked");
        SwapFailed();
    }
}

// Puts back what the swap took away: the parked car is active and held in _vehicle again, and
// motion, detection and the on-screen controls are on.
void PlayerHandler::SwapFailed() {
    Write("InteractWithVehicle > the drivable car did not load, the parked car is back");
    if (engine::SceneObject* old = _swappingVehicle.Get()) {
        old->SetActive(true);
        _vehicle = old->GetComponent<Vehicle>();
    }
    _swappingVehicle.Reset();
    _canDetectInteractables = true;
    ToggleMotion(true);
    if (ReferenceManager* refs = ReferenceManager::Instance()) {
        if (engine::SceneObject* controls = refs->controls.Get()) controls->SetActive(true);
    }
}

void PlayerHandler::ControllableVehicleLoaded(engine::SceneObject& vehicleObject) {
    Vehicle* vehicle = vehicleObject.GetComponent<Vehicle>();
    if (vehicle == nullptr) {
        Write("ControllableVehicleLoaded > " + std::string(vehicleObject.Name()) + " carries no Vehicle");
        return;
    }
    // Must be set before the routine starts, because a car that is already ready is entered at
    // once and InteractWithVehicle acts on _vehicle.
    _vehicle = vehicle;
    StartRoutine(WaitForVehicleReady(this, engine::Ref<Vehicle>(vehicle)), "VehicleReadyCheck");
}

// Tries the exit places in table order and takes the first whose player-sized box touches nothing
// in the exit layer mask. The player is then detached, set down there and turned to face the car.
void PlayerHandler::ExitVehicle() {
    Vehicle* vehicle = _vehicle.Get();
    if (vehicle == nullptr || vehicle->Controllable() == nullptr) return;
    glm::vec3 half(0.5f, 1.0f, 0.5f);
    if (const engine::CharacterController* controller = _controller.Get()) {
        half = {controller->radius, controller->height * 0.5f, controller->radius};
    }
    engine::Transform& self = GetTransform();
    const float height = self.Position().y;
    const engine::BoxCollider* box = vehicle->_boundaryBox.Get();
    // The test box is turned with the car, so its sides run parallel to the car's.
    const glm::quat rotation =
        box != nullptr ? box->GetTransform().Rotation() : vehicle->GetTransform().Rotation();
    glm::vec3 place(0.0f);
    bool found = false;
    for (int counter = 0;; ++counter) {
        const glm::vec3 candidate = GetPositionFromAllPossiblePositions(counter);
        if (IsZero(candidate)) break;
        // Only x and z come from the candidate; the test is made at the player's present height.
        const glm::vec3 centre(candidate.x, height, candidate.z);
        auto hits =
            engine::Physics(GetWorldRef()).OverlapBox(centre, half, rotation, layerMask_exitFromVehicle);
        // The player's own colliders and those of its children are dropped from the result, as
        // they must not make a place look occupied.
        std::erase_if(hits, [&](const engine::Ref<engine::Collider>& c) {
            return c.Get() == nullptr || &c->GetObject() == &GetObject() ||
                   c->GetObject().IsChildOf(GetObject());
        });
        if (hits.empty()) {
            place = candidate;
            found = true;
            break;
        }
    }
    GetObject().SetParent(nullptr, true);
    if (!found) {
        // With no free place the player stays where it is, detached and upright, keeping only its
        // yaw.
        self.SetEulerAngles({0.0f, self.EulerAngles().y, 0.0f});
        return;
    }
    self.SetEulerAngles(glm::vec3(0.0f));
    // The height never goes below 1.15: a player at 0.8 is lifted to 1.15, one at 1.6 stays at
    // 1.6.
    self.SetPosition({place.x, std::max(height, 1.15f), place.z});
    glm::vec3 toCar = vehicle->GetTransform().Position() - self.Position();
    toCar.y = 0.0f;
    if (glm::length(toCar) > 1e-5f) {
        // With x as the first argument, a car towards +z gives yaw 0 and one towards +x gives 90.
        // The length check above skips the turn when there is no horizontal direction to face.
        const float yaw = glm::degrees(std::atan2(toCar.x, toCar.z));
        self.SetEulerAngles({0.0f, yaw, 0.0f});
    }
}

// A missing car or boundary box also gives the zero vector, so the search in ExitVehicle ends on
// its first pass with no place found.
glm::vec3 PlayerHandler::GetPositionFromAllPossiblePositions(int counter) const {
    const Vehicle* vehicle = _vehicle.Get();
    const engine::BoxCollider* box = vehicle != nullptr ? vehicle->_boundaryBox.Get() : nullptr;
    if (box == nullptr) return glm::vec3(0.0f);
    return PlayerVehicleEntry::ExitPlacePosition(*box, GetTransform().LocalScale().x, counter);
}
