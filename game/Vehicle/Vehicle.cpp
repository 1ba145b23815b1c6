/*
 * Readies a placed car, keeps track of its ground and region, and supplies it with buyers while it
 * is owned and has a sale price. A start routine settles the car, sets up its physical status,
 * registers an owned car with the garage and starts the buyer schedule; physics steps look at the
 * ground only after that routine has finished. The schedule is an endless routine driven by
 * `_nextCustomerSpawnTime` and `_spawnNextBuyer`, which outlive it, so it can be stopped and
 * started again without losing its place. Buyers are kept as refs that may turn null, so they are
 * tested before use.
 */
#include "Vehicle/Vehicle.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "General/GamePlayManager.h"
#include "General/GeneralData.h"
#include "General/ReferenceManager.h"
#include "General/SavedDataHandler.h"
#include "Location/GarageHandler.h"
#include "Location/Region.h"
#include "Player_User/PlayerHandler.h"
#include "Vehicle/ControllableVehicle.h"
#include "Vehicle/VehicleBay.h"
#include "Vehicle/VehicleBuyer.h"
#include "Vehicle/VehicleOwnershipBadge.h"
#include "Vehicle/VehiclePhysicalStatus.h"
#include "Vehicle/VehiclePlacement.h"
#include "Vehicle/VehicleReferences.h"
#include "Vehicle/VehicleRegistryData.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"

namespace {

constexpr const char* kLabel = "Vehicle";

bool IsGround(const engine::RaycastHit& hit) {
    const engine::SceneObject* object = hit.object.Get();
    return object != nullptr && object->CompareTag(EnumName(GeneralTags::Ground));
}

// The shortest rotation that turns unit vector `from` onto unit vector `to`.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    const float cosine = glm::clamp(glm::dot(from, to), -1.0f, 1.0f);
    glm::vec3 axis = glm::cross(from, to);
    // A near-zero cross product means the vectors are parallel or opposite, and normalizing it
    // would divide by almost nothing. Parallel vectors need no turn. Opposite ones need a half
    // turn about any perpendicular axis: from (0,1,0) to (0,-1,0) the axis becomes (0,0,-1) and
    // the angle pi. The x axis serves as helper unless `from` lies close to it, when y takes over.
    if (glm::dot(axis, axis) < 1e-12f) {
        if (cosine > 0.0f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        axis = std::abs(from.x) < 0.9f ? glm::cross(from, glm::vec3(1, 0, 0))
                                       : glm::cross(from, glm::vec3(0, 1, 0));
    }
    return glm::angleAxis(std::acos(cosine), glm::normalize(axis));
}

}  // namespace

// ---------------------------------------------------------------- identity

const ::VehicleRegistry* Vehicle::VehicleRegistry() const {
    return VehicleRegistryData::Of(*GetWorld()).Get(vehicleRegistryIndex, kLabel);
}

const ::SavedVehicleData* Vehicle::SavedVehicleData() const {
    return owned ? SavedDataHandler::RecordAt(savedVehicleDataIndex) : nullptr;
}

VehiclePhysicalStatus* Vehicle::PhysicalStatus() const { return _physicalStatus.Get(); }

ControllableVehicle* Vehicle::Controllable() const {
    // The cast succeeds only when this object is itself a ControllableVehicle, so null marks a
    // plain parked car. The start sequence, the badge and IsDrivenByPlayer all branch on that.
    return dynamic_cast<ControllableVehicle*>(const_cast<Vehicle*>(this));
}

bool Vehicle::IsDrivenByPlayer() const {
    const GamePlayManager* manager = GamePlayManager::Instance();
    const ControllableVehicle* drivable = Controllable();
    // The manager's flag only says that some car is being driven; `canControl` on this car's own
    // controller then tells whether it is this one.
    if (manager == nullptr || !manager->DrivingVehicle() || drivable == nullptr) return false;
    const engine::VehicleController* controller = drivable->physicsController.Get();
    return controller != nullptr && controller->canControl;
}

// ---------------------------------------------------------------- lifecycle

void Vehicle::OnCreate() {
    // The alpha has to be read before a fade first overwrites it in the material. Without a shadow
    // or material it stays -1, which FadeShadow takes as full opacity.
    if (_vehicleShadow.Get() != nullptr) {
        if (engine::Material* material = _vehicleShadow->GetMaterial(0))
            _shadowAlpha = material->MainColor().a;
    }
}

// The routine has its own name, so stopping the buyer schedule by name leaves the start-up
// running.
void Vehicle::Start() { StartRoutine(VehicleStartSequence(), kStartRoutine); }

// The order matters: the car is settled first, because the bay check further down tests the
// position it ends up in, and the ready flag comes last, because it lets FixedUpdate begin its
// ground checks.
engine::Routine Vehicle::VehicleStartSequence() {
    co_await engine::Wait::Seconds(0.1f);
    if (ControllableVehicle* drivable = Controllable()) {
        drivable->InitializeVehicle();
    } else {
        PlaceVehicleOnGround();
    }
    if (VehiclePhysicalStatus* status = PhysicalStatus()) status->Initialize(*this);
    if (owned) {
        GarageHandler* garage = GarageHandler::Instance();
        if (garage != nullptr) garage->AddPlayerVehicle(*this);
        const ::SavedVehicleData* record = SavedVehicleData();
        // The saved bay is taken by this car, so its free-bay markings are hidden. A negative
        // index means the record names no bay.
        if (garage != nullptr && record != nullptr && record->vehicleBayIndex >= 0) {
            if (VehicleBay* bay = garage->Get_VehicleBay(record->vehicleBayIndex))
                bay->Set_AreaIndicator_ActiveState(false);
        }
        // A bay index already set by whoever placed the car is kept; the overlap test runs only
        // when none is known.
        if (currentVehicleBayIndex == -1) CheckIfInsideVehicleBay();
        // The random seconds become `_extraDelayTime`, which is added to each buyer's time from
        // here on and not just to the first.
        if (record != nullptr && record->salePrice > 0)
            StartSpawningBuyers(GetWorld()->GetRandom().Range(1, 5));
        if (!IsDrivenByPlayer()) Change_MiniMapElement_EnabledState(true);
    }
    co_await engine::Wait::Seconds(0.1f);
    if (owned && Controllable() == nullptr) Change_VehicleOwnershipBadge_ActiveStatus(true);
    _vehicleReady = true;
}

void Vehicle::FixedUpdate() {
    if (_vehicleReady) UpdateGroundContact();
}

// ---------------------------------------------------------------- ground

void Vehicle::UpdateGroundContact() {
    // The ground does not move: a car that did not move since the last look is where it was.
    const std::uint64_t moved = GetTransform().WorldChangeStamp();
    // A stamp of 0 means no look has been taken yet, so the first call goes through even for a car
    // that has never moved.
    if (_groundCheckedStamp != 0 && moved <= _groundCheckedStamp) return;
    // The newest stamp of any transform is stored, not this car's own. If the car last moved at 40
    // and the latest stamp is 55, later steps compare 40 with 55 and return until the car moves
    // again. It is taken before PutBack, so a car moved there counts as moved at the next step.
    _groundCheckedStamp = engine::Transform::LatestChangeStamp();
    // A car that went through the ground would fall for ever: it goes back on a road.
    if (VehiclePlacement::HasFallen(*GetWorld(), GetTransform().Position())) {
        // Once PutBack has failed, the flag short-circuits the test and no further try is made
        // until a look finds the car no longer fallen.
        if (!_fallReported && !VehiclePlacement::PutBack(*this)) _fallReported = true;
        return;
    }
    _fallReported = false;
    // Starting 0.1 above the car's origin lets ground level with the origin be hit. The ray is 0.4
    // long and so ends 0.3 below: a car at height 2.0 is grounded by a surface at 1.8 but not by
    // one at 1.6.
    const glm::vec3 origin = GetTransform().Position() + glm::vec3(0.0f, 0.1f, 0.0f);
    bool grounded = false;
    for (const engine::RaycastHit& hit :
         engine::Physics(*GetWorld()).RaycastAll(origin, {0.0f, -1.0f, 0.0f}, 0.4f)) {
        // The ray may also meet colliders that are not ground, so all hits are gone through and
        // only the Ground tag counts.
        if (IsGround(hit)) {
            grounded = true;
            break;
        }
    }
    // The fade starts only when the state flips. `_onGround` begins as true, so a car that starts
    // out grounded keeps its shadow without any fade.
    if (grounded == _onGround) return;
    _onGround = grounded;
    FadeShadow(grounded);
}

void Vehicle::FadeShadow(bool visible) {
    // The running fade must end first, or two tweens would write `_shadowVisibility` at once. The
    // new one starts from the current value, so a fade reversed halfway continues from there
    // without a jump.
    _shadowFade.Kill();
    engine::MeshRenderer* shadow = _vehicleShadow.Get();
    if (shadow == nullptr) return;
    // The tween runs over later frames, so it holds a ref and tests it on each update instead of
    // keeping a raw pointer to the renderer.
    engine::Ref<engine::MeshRenderer> ref(shadow);
    const float alpha = _shadowAlpha >= 0.0f ? _shadowAlpha : 1.0f;
    _shadowFade = engine::Tweens(*GetWorld())
                      .To([this] { return _shadowVisibility; },
                          [this, ref, alpha](float v) {
                              _shadowVisibility = v;
                              if (engine::MeshRenderer* r = ref.Get()) {
                                  engine::Material* m = r->GetMaterial(0);
                                  // Visibility scales the shadow's own alpha: with an alpha of 0.6
                                  // and the fade at 0.5, the material gets 0.3.
                                  if (m != nullptr) m->SetMainColor(m->MainColor().WithAlpha(alpha * v));
                              }
                          },
                          visible ? 1.0f : 0.0f, kShadowFadeSeconds)
                      .SetOwner(&GetObject())
                      .SetTarget(&shadow->GetObject());
}

void Vehicle::PlaceVehicleOnGround() {
    engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    const engine::RaycastHit* best = nullptr;
    // The hits live in a named vector because `best` points into it. The ray starts 5 above the
    // car and ends 15 below it, so a car placed somewhat under the surface still finds the ground.
    std::vector<engine::RaycastHit> hits =
        engine::Physics(*GetWorld())
            .RaycastAll(position + glm::vec3(0.0f, 5.0f, 0.0f), {0.0f, -1.0f, 0.0f}, 20.0f);
    for (const engine::RaycastHit& hit : hits) {
        // The highest ground hit above -10 wins. For a car at height 1 the ray runs from 6 to -14;
        // of ground hits at 0.2, -3 and -12 the last is skipped and 0.2 is chosen.
        if (!IsGround(hit) || hit.point.y <= -10.0f) continue;
        if (best == nullptr || hit.point.y > best->point.y) best = &hit;
    }
    // With no ground found, the car keeps the position and rotation it was given.
    if (best == nullptr) return;
    // The tilt is a world-space turn from the car's up direction to the ground normal. Multiplying
    // it on the left adds it to the existing rotation, so the car leans with the slope and keeps
    // its heading. Only the height changes; x and z stay.
    const glm::quat tilt = FromToRotation(transform.Up(), glm::normalize(best->normal));
    transform.SetPositionAndRotation({position.x, best->point.y, position.z}, tilt * transform.Rotation());
}

void Vehicle::CheckIfInsideVehicleBay() {
    const engine::BoxCollider* box = _boundaryBox.Get();
    GarageHandler* garage = GarageHandler::Instance();
    if (box == nullptr || garage == nullptr) return;
    const engine::Transform& transform = GetTransform();
    const glm::vec3 centre = box->GetTransform().TransformPoint(box->center);
    // The old index is cleared before the search, so a car that stands in no suitable bay ends
    // with -1.
    currentVehicleBayIndex = -1;
    for (const engine::Ref<engine::Collider>& ref :
         engine::Physics(*GetWorld())
             .OverlapBox(centre, box->size * 0.5f, transform.Rotation(),
                         VehicleReferences::LayerMask_vehicleBay(), true)) {
        const engine::Collider* collider = ref.Get();
        VehicleBay* bay = collider != nullptr ? collider->GetObject().GetComponent<VehicleBay>() : nullptr;
        if (bay == nullptr) continue;
        // Exactly 0 is required: a closed bay answers -1 and a bay with another car answers 1 or
        // more. If the car overlaps several suitable bays, the first one reported is taken.
        if (bay->NumberOfVehiclesInside(this) == 0) {
            currentVehicleBayIndex = garage->Get_VehicleBayIndex(*bay);
            return;
        }
    }
}

// ---------------------------------------------------------------- buyer schedule

void Vehicle::GetNextBuyerSpawnTime() {
    GeneralData& data = GeneralData::Instance();
    int interval = data.IntervalBetweenBuyers();
    // The early flag takes precedence over the first-buyer delay, which takes precedence over the
    // regular interval. `_firstBuyer` is cleared whichever one applied, so the short first delay
    // is available once per car object.
    if (data.spawnBuyerEarly) {
        interval = GeneralData::IntervalBetweenBuyers_TutorialOrRewarded;
    } else if (_firstBuyer) {
        interval = GeneralData::FirstBuyerSpawnDelay;
    }
    // The time is absolute game time. A first buyer scheduled at 100 with 3 extra seconds is due
    // at 100 + 8 + 3 = 111.
    _nextCustomerSpawnTime = GetWorld()->GetClock().Time() + interval + _extraDelayTime;
    _firstBuyer = false;
}

void Vehicle::StartSpawningBuyers(int extraTime) {
    const ::SavedVehicleData* record = SavedVehicleData();
    if (record == nullptr || record->salePrice == 0) return;
    // Stopping the old routine first keeps a single schedule per car. A spawn time already set is
    // left alone, so restarting does not push back a buyer that is on the way; the new extra delay
    // counts from the next calculation.
    StopRoutine(kBuyerSchedule);
    if (!GeneralData::Instance().OnBoardingComplete()) vehicleIsBusy = true;
    _extraDelayTime = extraTime;
    // Before any spawn time has been worked out, the start of the sale stands in as the last spawn
    // time.
    if (_firstBuyer) _lastCustomerSpawnTime = GetWorld()->GetClock().Time();
    StartSchedule();
}

void Vehicle::StartSchedule() {
    // Starting fails while the car is hidden; that is only logged, and no retry is set up here.
    if (!StartRoutine(BuyerSchedule(), kBuyerSchedule)) {
        engine::Log::Write(kLabel,
                           GetObject().Name() + " > the buyer schedule cannot run while the car is hidden");
    }
}

engine::Routine Vehicle::BuyerSchedule() {
    _spawningBuyers = true;
    const engine::Clock& clock = GetWorld()->GetClock();
    // Zero means that no time is set. Any other value comes from an earlier run of the schedule
    // and is resumed.
    if (_nextCustomerSpawnTime == 0.0) GetNextBuyerSpawnTime();
    for (;;) {
        // A buyer that is due but held back is checked for every 2 seconds. Without this wait the
        // loop would spin without yielding while the car is full.
        if (_spawnNextBuyer) {
            co_await engine::Wait::Seconds(kBuyerCheckSeconds);
        } else {
            const double remaining = _nextCustomerSpawnTime - clock.Time();
            co_await engine::Wait::Seconds(remaining > 0.0 ? static_cast<float>(remaining) : 0.0f);
            // The clock is compared again after the wait because GetNextBuyerSpawnTime can be
            // called from outside meanwhile. If the time has moved later, the loop waits for the
            // rest.
            if (clock.Time() >= _nextCustomerSpawnTime) _spawnNextBuyer = true;
        }
        if (_spawnNextBuyer && !_standPointsHidden && NumberOfBuyers() < GeneralData::MaxBuyersAtATime) {
            _spawnNextBuyer = false;
            _lastCustomerSpawnTime = clock.Time();
            // The next time is counted from the moment of sending, not from when the buyer was
            // due: one due at 100 but held until 106, with an interval of 30 and no extra delay,
            // puts the next at 136.
            GetNextBuyerSpawnTime();
            SpawnBuyer();
        }
    }
}

void Vehicle::SpawnBuyer() {
    GarageHandler* garage = GarageHandler::Instance();
    // The schedule has already moved on by now, so a buyer that can't be sent here is skipped
    // until the next interval.
    std::optional<std::string> buyer = garage != nullptr ? garage->GetBuyerToSpawn() : std::nullopt;
    if (!buyer) {
        engine::Log::Write(kLabel, GetObject().Name() + " > no buyer templates in the garage; no buyer sent");
        return;
    }
    if (!garage->hooks.loadAndInstantiateBuyer) {
        engine::Log::Write(kLabel,
                           GetObject().Name() + " > no content loader; buyer " + *buyer + " not placed");
        return;
    }
    const engine::SceneObject* mapPoint = VehicleReferences::MapPoint_garage(*GetWorld());
    // Buyers set out from the garage's map point; without one, the car's own position is used.
    const glm::vec3 at =
        mapPoint != nullptr ? mapPoint->GetTransform().Position() : GetTransform().Position();
    garage->hooks.loadAndInstantiateBuyer(*buyer, *this, at, BuyerType::Economy);
}

void Vehicle::SendNewBuyerRightNow() {
    // The flag, not a live routine, says the schedule is in force: sending buyers away stops
    // the routine but leaves the car on sale.
    if (!_spawningBuyers) return;
    StopRoutine(kBuyerSchedule);
    _spawnNextBuyer = true;
    // Clearing the time makes the restarted routine work out a new one. With the due flag set, the
    // buyer goes out at the first 2 second check, provided there is room and the stand points are
    // shown.
    _nextCustomerSpawnTime = 0.0;
    _extraDelayTime = 0;
    StartSchedule();
}

// ---------------------------------------------------------------- buyers

int Vehicle::NumberOfBuyers() const {
    // Null refs are left out, so a buyer destroyed without being unregistered doesn't take up a
    // place.
    return static_cast<int>(
        std::count_if(_ai_buyers.begin(), _ai_buyers.end(),
                      [](const engine::Ref<VehicleBuyer>& b) { return b.Get() != nullptr; }));
}

void Vehicle::AddBuyerRef(VehicleBuyer& ai_Buyer) {
    // Dead refs are dropped first, and the search then keeps a buyer from being listed twice,
    // which would count it twice against the limit.
    std::erase_if(_ai_buyers, [](const engine::Ref<VehicleBuyer>& b) { return b.Get() == nullptr; });
    if (std::find(_ai_buyers.begin(), _ai_buyers.end(), engine::Ref<VehicleBuyer>(&ai_Buyer)) ==
        _ai_buyers.end()) {
        _ai_buyers.emplace_back(&ai_Buyer);
    }
}

void Vehicle::RemoveBuyerRef(VehicleBuyer& ai_Buyer) {
    std::erase_if(_ai_buyers, [&ai_Buyer](const engine::Ref<VehicleBuyer>& b) {
        return b.Get() == nullptr || b.Get() == &ai_Buyer;
    });
}

void Vehicle::RemoveAndDeleteBuyer(VehicleBuyer& ai_Buyer) {
    // Unregistering comes first, while the buyer still exists to be compared with the list.
    RemoveBuyerRef(ai_Buyer);
    GarageHandler* garage = GarageHandler::Instance();
    if (garage != nullptr && garage->hooks.unloadAIBuyer) {
        garage->hooks.unloadAIBuyer(ai_Buyer.GetObject());
    } else {
        engine::Log::Write(kLabel,
                           "RemoveAndDeleteBuyer > no content loader; the buyer is destroyed directly");
        GetWorld()->Destroy(&ai_Buyer.GetObject());
    }
}

void Vehicle::SendBuyersAway(bool spareTheOneTalkingTo) {
    const GamePlayManager* manager = GamePlayManager::Instance();
    const ReferenceManager* refs = ReferenceManager::Instance();
    const PlayerHandler* player = refs != nullptr ? refs->playerHandler.Get() : nullptr;
    // This stays null unless a talk is in progress, so the request to spare one buyer has no
    // effect outside a talk.
    const AI* talkingTo =
        manager != nullptr && manager->talkingToAI && player != nullptr ? player->_ai.Get() : nullptr;
    const std::vector<engine::Ref<VehicleBuyer>> buyers = _ai_buyers;  // Refused may unregister
    for (const engine::Ref<VehicleBuyer>& ref : buyers) {
        VehicleBuyer* buyer = ref.Get();
        if (buyer == nullptr || (spareTheOneTalkingTo && buyer == talkingTo)) continue;
        buyer->Refused();
    }
}

void Vehicle::RemoveAllBuyersRef(bool notTheOneTalkinTo) {
    // The start-up sequence is left to finish; only the schedule is a timed routine of a car
    // that has buyers.
    StopRoutine(kBuyerSchedule);
    // `_spawningBuyers` is left set, so SendNewBuyerRightNow can bring the stopped schedule back.
    SendBuyersAway(notTheOneTalkinTo);
}

engine::SceneObject* Vehicle::Get_EmptyStandPoint() const {
    for (const engine::Ref<engine::SceneObject>& ref : _ai_standPoints) {
        engine::SceneObject* point = ref.Get();
        if (point != nullptr && point->ChildCount() == 0) return point;
    }
    return nullptr;
}

void Vehicle::Toggle_AI_StandPoints(bool state) {
    if (!state) {
        // Buyers store their destinations before the stand points are deactivated below.
        for (const engine::Ref<VehicleBuyer>& ref : _ai_buyers) {
            if (VehicleBuyer* buyer = ref.Get()) buyer->Remember_NavigationDestination();
        }
    }
    // The schedule routine is not stopped while the points are hidden; it reads this flag and
    // holds a due buyer back.
    _standPointsHidden = !state;
    for (const engine::Ref<engine::SceneObject>& ref : _ai_standPoints) {
        if (engine::SceneObject* point = ref.Get()) point->SetActive(state);
    }
    const ::SavedVehicleData* record = SavedVehicleData();
    // The current extra delay is passed back in, since StartSpawningBuyers would otherwise replace
    // it.
    if (state && record != nullptr && record->salePrice > 0) StartSpawningBuyers(_extraDelayTime);
}

// ---------------------------------------------------------------- sale state

void Vehicle::VehicleRemovedFromSale(int vehicleBayIndex,
                                     const std::function<void(engine::SceneObject&)>& callback) {
    SendBuyersAway(false);
    currentVehicleBayIndex = vehicleBayIndex;
    // Unlike sending buyers away, this ends the sale: with the flag down SendNewBuyerRightNow does
    // nothing, and the zeroed time makes a later sale calculate its own.
    StopRoutine(kBuyerSchedule);
    _spawningBuyers = false;
    _nextCustomerSpawnTime = 0.0;
    if (GarageHandler* garage = GarageHandler::Instance(); garage != nullptr && vehicleBayIndex >= 0) {
        if (VehicleBay* bay = garage->Get_VehicleBay(vehicleBayIndex))
            bay->Set_AreaIndicator_ActiveState(true);
    }
    Change_VehicleOwnershipBadge_ActiveStatus(true);
    if (callback) callback(GetObject());
}

void Vehicle::RemoveAllBuyersRefAndDeleteVehicle(bool wasVehicleSold) {
    // This also ends an unfinished start sequence, which could otherwise add the car to the garage
    // again after its removal below.
    StopAllRoutines();
    GarageHandler* garage = GarageHandler::Instance();
    if (garage != nullptr) garage->RemovePlayerVehicle(*this, wasVehicleSold);
    SendBuyersAway(false);
    GeneralData::Instance().spawnBuyerEarly = false;
    if (garage != nullptr && garage->hooks.unloadVehicle) {
        // The car goes last, because everything above still uses it; nothing may touch its members
        // after this point.
        garage->hooks.unloadVehicle(GetObject());
    } else {
        engine::Log::Write(kLabel, "RemoveAllBuyersRefAndDeleteVehicle > no content loader; " +
                                       GetObject().Name() + " is destroyed directly");
        GetWorld()->Destroy(&GetObject());
    }
}

// ---------------------------------------------------------------- presentation

void Vehicle::Change_VehicleOwnershipBadge_ActiveStatus(bool status) {
    // The marker follows the badge's state and is updated even when the car has no badge.
    Change_MiniMapElement_EnabledState(status);
    VehicleOwnershipBadge* badge = _vehicleOwnershipBadge.Get();
    if (badge == nullptr) return;
    if (status) {
        badge->ShowOwnershipBadge(*this);
    } else {
        badge->HideOwnershipBadge();
    }
}

void Vehicle::Change_MiniMapElement_EnabledState(bool state) {
    engine::SceneObject* marker = _miniMapElement.Get();
    if (!owned || marker == nullptr) return;
    if (!state) {
        marker->SetActive(false);
    } else if (currentRegion != Regions::Garage) {
        marker->SetActive(true);
    }
}

// ---------------------------------------------------------------- regions

void Vehicle::TriggerEnter(engine::Collider& collider) {
    const Region* region = collider.GetObject().GetComponent<Region>();
    if (region == nullptr) return;
    const Regions entered = region->RegionName();
    currentRegion = entered;
    // Only the car the player drives carries the player into a region.
    if (!IsDrivenByPlayer()) return;
    GeneralData::Instance().currentRegion = entered;
    if (GamePlayManager* manager = GamePlayManager::Instance();
        manager != nullptr && entered == Regions::District) {
        manager->Load_RegionVendors(Regions::District, false);
    }
    if (ReferenceManager* refs = ReferenceManager::Instance();
        refs != nullptr && entered == Regions::Garage) {
        refs->Change_Garage_OffScreenIndicator_ActiveState(false);
    }
}

void Vehicle::TriggerExit(engine::Collider& collider) {
    const Region* region = collider.GetObject().GetComponent<Region>();
    if (region == nullptr) return;
    const Regions left = region->RegionName();
    // Regions may overlap. A car that enters District before leaving Garage already has District
    // here, so leaving Garage does not clear it.
    if (currentRegion == left) currentRegion = Regions::none;
    if (!IsDrivenByPlayer()) return;
    // Leaving a region the player is no longer in (regions may overlap) changes nothing.
    GeneralData& data = GeneralData::Instance();
    if (data.currentRegion == left) data.currentRegion = Regions::none;
    if (GamePlayManager* manager = GamePlayManager::Instance();
        manager != nullptr && left == Regions::District) {
        manager->Unload_RegionVendors(Regions::District, false);
    }
    if (ReferenceManager* refs = ReferenceManager::Instance(); refs != nullptr && left == Regions::Garage) {
        refs->Change_Garage_OffScreenIndicator_ActiveState(true);
    }
}
