/*
 * Runs the game's timed and state-dependent steps as routines of one component: the delayed start,
 * the turn of a character towards the player, and the delayed loading and unloading of the
 * district's sellers. The district timers are named routines whose running state is the pending
 * state; a request stops the opposite timer first, so a load and an unload do not wait side by
 * side. The content work goes through hooks that are tested before they are called. Locking and
 * resuming movement choose between car and foot by drivingVehicle_, so SetDrivingVehicle must be
 * up to date before either.
 */
#include "General/GamePlayManager.h"

#include <glm/glm.hpp>

#include "AI_Bots/AI.h"
#include "AI_Bots/AI_Vendor.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SaveStatus.h"
#include "General/SavedDataHandler.h"
#include "Player_User/PlayerHandler.h"
#include "UI/VehicleControlsView.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/Vehicle.h"
#include "engine/core/DeviceFacts.h"
#include "engine/core/Log.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace {

constexpr const char* kLoadDistrict = "LoadDistrictVendors";
constexpr const char* kUnloadDistrict = "UnloadDistrictVendors";

// The physics controller of the car the player holds, when it is a drivable one.
engine::VehicleController* DrivenController(ReferenceManager& refs) {
    // Any link of this chain may be missing; the result is then null and the callers leave
    // canControl alone.
    const PlayerHandler* player = refs.playerHandler.Get();
    Vehicle* vehicle = player != nullptr ? player->GetVehicle() : nullptr;
    ControllableVehicle* drivable = vehicle != nullptr ? vehicle->Controllable() : nullptr;
    return drivable != nullptr ? drivable->physicsController.Get() : nullptr;
}

// The action is taken by value so that it lives in the coroutine's frame. A reference would dangle
// once the caller's temporary is gone, long before the wait ends.
engine::Routine AfterGameSeconds(float seconds, std::function<void()> action) {
    co_await engine::Wait::Seconds(seconds);
    action();
}

// Turns the character's heading towards the player over FaceTurnSeconds, then reports. The
// routine belongs to the game manager and checks the character each frame, so a character
// removed in the meantime is never called back.
engine::Routine TurnTowards(engine::Ref<AI> character, glm::quat from, glm::quat to,
                            std::function<void(AI&)> done) {
    float elapsed = 0.0f;
    while (elapsed < GamePlayManager::FaceTurnSeconds) {
        co_await engine::Wait::NextFrame();
        AI* ai = character.Get();
        if (ai == nullptr) co_return;
        elapsed += ai->GetWorld()->GetClock().DeltaTime();
        // The last frame may overshoot: 0.256 s of 0.25 s gives 1.024, and the clamp makes the
        // turn end exactly on the target.
        float t = glm::clamp(elapsed / GamePlayManager::FaceTurnSeconds, 0.0f, 1.0f);
        // At t = 0.5 this gives 0.75, so the turn starts fast and slows down; t = 1 still gives 1.
        float eased = t * (2.0f - t);  // out-quad
        ai->GetTransform().SetRotation(glm::slerp(from, to, eased));
    }
    if (AI* ai = character.Get()) done(*ai);
}

}  // namespace

void GamePlayManager::OnCreate() {
    instance_ = this;
    // Device memory before any start step reads the low-memory limits; 0 when unknown.
    const auto* device = GetWorld()->GetService<engine::DeviceFacts>();
    GeneralData::Instance().ramSize = device != nullptr ? device->memoryMegabytes : 0;
}

void GamePlayManager::OnDestroy() {
    // Only the published manager clears the pointer, so an older one destroyed after a newer one
    // was created does not unpublish it.
    if (instance_ == this) instance_ = nullptr;
}

void GamePlayManager::Start() {
    StartRoutine(AfterGameSeconds(1.0f, [this] { Initialize(); }), "Initialize");
}

void GamePlayManager::Initialize() {
    if (spawnListedVehicles) {
        spawnListedVehicles();
        return;
    }
    // No content loader in this scene: nothing can be placed, so the placing is over.
    engine::Log::Write("GameManager", "Initialize > no content loader; the saved cars stay unplaced");
    InitialVehiclesSpawned();
}

void GamePlayManager::InitialVehiclesSpawned() {
    // The delay is read when a district timer starts, so a timer already running keeps its 6
    // seconds and later ones take 3.
    _delayToLoadLocation = 3;
    initialVehiclesSpawned_ = true;
    SavedDataHandler* saved = SavedDataHandler::Instance;
    // A missing saved-data handler counts as an empty garage.
    bool garageEmpty = saved == nullptr || saved->SavedVehiclesCount() == 0;
    if (!GeneralData::Instance().OnBoardingComplete() || !garageEmpty) return;
    // The lambda captures nothing and gets the manager as a parameter. Parameters are kept in the
    // coroutine's frame, while captures belong to the lambda object, which is gone by the time the
    // routine resumes.
    StartRoutine(
        [](GamePlayManager& self) -> engine::Routine {
            co_await engine::Wait::RealSeconds(1.0f);
            // The region is read after the wait, since the player may have left the garage in that
            // second.
            if (GeneralData::Instance().currentRegion != Regions::Garage) co_return;
            self.shownHint_ = EmptyGarageHint;
            if (self.showGuide) self.showGuide(self.shownHint_);
            co_await engine::Wait::RealSeconds(10.0f);
            self.shownHint_.clear();
            if (self.hideGuide) self.hideGuide();
        }(*this),
        "EmptyGarageHint");
}

void GamePlayManager::Set_MainCameraEnableState(bool mainCameraState, bool /*boundryCameraState*/) {
    ReferenceManager* refs = ReferenceManager::Instance();
    engine::Camera* camera = refs != nullptr ? refs->mainCamera.Get() : nullptr;
    if (camera == nullptr) {
        engine::Log::Write("GameManager",
                           std::string("Set_MainCameraEnableState > no main camera; nothing ") +
                               (mainCameraState ? "enabled" : "disabled"));
        return;
    }
    camera->SetEnabled(mainCameraState);
}

void GamePlayManager::SetDrivingVehicle(bool driving) {
    // Stored before the onboarding check, because LockPlayerMovement and ResumePlayerMotion need
    // the flag during onboarding too; only the garage indicator waits for its end.
    drivingVehicle_ = driving;
    if (!GeneralData::Instance().OnBoardingComplete()) return;
    if (ReferenceManager* refs = ReferenceManager::Instance()) {
        refs->Change_Garage_OffScreenIndicator_ActiveState(driving && GeneralData::Instance().currentRegion !=
                                                                          Regions::Garage);
    }
}

void GamePlayManager::Toggle_Talk_With_AI(bool talk, bool makeAIFacePlayer) {
    ReferenceManager* refs = ReferenceManager::Instance();
    PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
    AI* character = player != nullptr ? player->_ai.Get() : nullptr;
    if (character == nullptr) return;
    talkingToAI = talk;
    // A meeting seller's marker gives way while he is being talked to.
    if (auto* seller = dynamic_cast<AI_Vendor*>(character)) seller->ToggleOutOfViewMarker(!talk);
    // Without a turn the state switches at once; otherwise TurnTowards switches it when the turn
    // is finished.
    if (!makeAIFacePlayer) {
        character->Set_VC_ActiveState(talk);
        return;
    }
    glm::vec3 look = player->GetTransform().Position() - character->GetTransform().Position();
    // Dropping the height difference keeps a character from tilting towards a player who stands
    // higher or lower.
    look.y = 0.0f;
    glm::quat from = character->GetTransform().Rotation();
    glm::quat to = from;
    // A zero look direction keeps the current heading.
    if (glm::dot(look, look) > 1e-8f) {
        float yaw = engine::Transform::ToEuler(engine::Transform::LookRotation(look)).y;
        glm::vec3 own = GetTransform().EulerAngles();
        to = engine::Transform::FromEuler({own.x, yaw, own.z});
    }
    // Two turns at once would both set the rotation each frame, so the earlier one is stopped, and
    // its callback goes with it.
    StopRoutine("FacePlayer");
    // The callback reads talkingToAI at the end of the turn instead of capturing talk. If the talk
    // is closed without facing while the turn still runs, the turn then ends with the state off.
    StartRoutine(TurnTowards(character, from, to, [this](AI& ai) { ai.Set_VC_ActiveState(talkingToAI); }),
                 "FacePlayer");
}

bool GamePlayManager::IsDistrictLoadPending() const { return IsRoutineRunning(kLoadDistrict); }

bool GamePlayManager::IsDistrictUnloadPending() const { return IsRoutineRunning(kUnloadDistrict); }

void GamePlayManager::Load_RegionVendors(Regions region, bool instant) {
    if (region != Regions::District || !GeneralData::Instance().OnBoardingComplete()) return;
    // Coming back in time only cancels the unload. With a 3 second delay, a player who leaves and
    // returns after 2 seconds finds districtLoaded_ still true, so no load is started and the
    // sellers stay.
    StopRoutine(kUnloadDistrict);
    if (instant) {
        StopRoutine(kLoadDistrict);
        LoadDistrictNow();
    } else if (!districtLoaded_) {
        StopRoutine(kLoadDistrict);  // at most one pending load: the newest request's timer
        StartRoutine(
            AfterGameSeconds(static_cast<float>(_delayToLoadLocation), [this] { LoadDistrictNow(); }),
            kLoadDistrict);
    }
}

void GamePlayManager::Unload_RegionVendors(Regions region, bool instant) {
    if (region != Regions::District || !GeneralData::Instance().OnBoardingComplete()) return;
    // The mirror case: leaving before the load timer ends cancels it, and with districtLoaded_
    // still false there is nothing to unload.
    StopRoutine(kLoadDistrict);
    if (instant) {
        StopRoutine(kUnloadDistrict);
        UnloadDistrictNow();
    } else if (districtLoaded_) {
        StopRoutine(kUnloadDistrict);
        StartRoutine(
            AfterGameSeconds(static_cast<float>(_delayToLoadLocation), [this] { UnloadDistrictNow(); }),
            kUnloadDistrict);
    }
}

void GamePlayManager::LoadDistrictNow() {
    // The flag changes before the hook runs, so code called from the hook already sees the new
    // state. It changes without a hook as well.
    districtLoaded_ = true;
    if (loadRegionVendors) loadRegionVendors(Regions::District);
}

void GamePlayManager::UnloadDistrictNow() {
    districtLoaded_ = false;
    if (unloadRegionVendors) unloadRegionVendors(Regions::District);
}

void GamePlayManager::Toggle_GamePause(bool gamePaused) {
    _gamePaused = gamePaused;
    // A pause is also a moment to retry refused saves, such as the settings GeneralData could not
    // write.
    if (gamePaused) SaveStatus::Instance().RetryPending();
    // Leaving a pause sets the scale to 1 whatever it was before; entering one leaves the clock
    // alone here.
    if (!gamePaused) GetWorld()->GetClock().SetTimeScale(1.0f);
}

void GamePlayManager::LockPlayerMovement() {
    ReferenceManager* refs = ReferenceManager::Instance();
    if (refs == nullptr) return;
    if (drivingVehicle_) {
        if (VehicleControlsView* view = refs->vehicleControlsView.Get()) view->GetObject().SetActive(false);
        // Without control the car's brakes hold it; the pedals are kept for the resumption.
        if (engine::VehicleController* controller = DrivenController(*refs)) controller->canControl = false;
        return;
    }
    if (engine::SceneObject* controls = refs->controls.Get()) controls->SetActive(false);
    if (PlayerHandler* player = refs->playerHandler.Get()) player->ToggleMotion(false);
}

void GamePlayManager::ResumePlayerMotion() {
    ReferenceManager* refs = ReferenceManager::Instance();
    if (refs == nullptr) return;
    VehicleControlsView* view = refs->vehicleControlsView.Get();
    // While driving without a vehicle view, the else branch brings up the walking controls
    // instead.
    if (drivingVehicle_ && view != nullptr) {
        view->GetObject().SetActive(true);
    } else if (engine::SceneObject* controls = refs->controls.Get()) {
        controls->SetActive(true);
    }
    // Tested apart from the view, because a car must get control back even when there is no view
    // to show. The return keeps the player's own motion off while he drives.
    if (drivingVehicle_) {
        if (engine::VehicleController* controller = DrivenController(*refs)) controller->canControl = true;
        return;
    }
    if (PlayerHandler* player = refs->playerHandler.Get()) player->ToggleMotion(true);
}
