#pragma once
// Vehicle: a car placed in the world — a street seller's car, a meeting seller's car, or one of
// the player's. It knows its catalogue entry and saved record, settles on the ground, follows
// the region it is in, shows the ownership badge and mini-map marker of an owned car, and,
// while an owned car is on sale, runs the schedule that sends buyers to it. Whether it stands
// on the ground (its shadow shows only then) is looked at with a ray down at a physics step
// after the car moved; a car at rest casts none.
//
// The start routine readies the car 0.2 s after it starts (VehicleReady). The buyer schedule
// runs on game time: the first buyer 8 s after the schedule starts, then one per the level's
// interval, each plus the car's extra delay, never more than two at the car at once; a buyer
// that is due while two are there, or while the photo studio has the stand points hidden, is
// sent at the first 2 s check after that changes. `_spawningBuyers` is the schedule's state:
// stopping the car's routines pauses the schedule without ending it, so a price change can
// still call a new buyer at once.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "General/Enums.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class BoxCollider;
class Collider;
class MeshRenderer;
class SceneObject;
}  // namespace engine
class ControllableVehicle;
struct SavedVehicleData;
class VehicleBuyer;
class VehicleOwnershipBadge;
class VehiclePhysicalStatus;
struct VehicleRegistry;

class Vehicle : public engine::Component, public engine::TriggerListener {
public:
    static constexpr const char* kBuyerSchedule = "BuyerSchedule";
    static constexpr const char* kStartRoutine = "VehicleStart";
    static constexpr float kBuyerCheckSeconds = 2.0f;
    static constexpr float kShadowFadeSeconds = 0.3f;

    // ---- Identity and flags (set by whoever places the car) ----
    int vehicleRegistryIndex = 0;
    int savedVehicleDataIndex = -1;
    int scheduledMeetingCar = -1;
    bool owned = false;
    bool cheapVehicle = false;
    bool vehicleInspected = false;
    bool vehicleIsBusy = false;
    bool vehicleIsInRepairShop = false;
    int currentVehicleBayIndex = -1;
    Regions currentRegion = Regions::none;

    // ---- Scene references (set up with the model) ----
    engine::Ref<engine::BoxCollider> _boundaryBox;
    engine::Ref<engine::SceneObject> _infoHUD;
    engine::Ref<VehicleOwnershipBadge> _vehicleOwnershipBadge;
    engine::Ref<engine::SceneObject> _miniMapElement;
    engine::Ref<engine::MeshRenderer> _vehicleShadow;
    std::vector<engine::Ref<engine::SceneObject>> _wheels;
    std::vector<engine::Ref<engine::SceneObject>> _ai_standPoints;
    engine::Ref<VehiclePhysicalStatus> _physicalStatus;

    // The catalogue entry, or null (logged) for an index outside the catalogue.
    const ::VehicleRegistry* VehicleRegistry() const;
    // The saved record of an owned car (read through savedVehicleDataIndex), or null. Changes
    // go through SavedDataHandler's operations.
    const ::SavedVehicleData* SavedVehicleData() const;
    VehiclePhysicalStatus* PhysicalStatus() const;
    ControllableVehicle* Controllable() const;
    bool VehicleReady() const { return _vehicleReady; }
    bool OnGround() const { return _onGround; }
    // The player is driving this very car.
    bool IsDrivenByPlayer() const;

    // ---- Buyer schedule ----
    void StartSpawningBuyers(int extraTime);
    void SendNewBuyerRightNow();
    void GetNextBuyerSpawnTime();
    bool SpawningBuyers() const { return _spawningBuyers; }
    bool BuyerDue() const { return _spawnNextBuyer; }
    double NextCustomerSpawnTime() const { return _nextCustomerSpawnTime; }
    double LastCustomerSpawnTime() const { return _lastCustomerSpawnTime; }
    int ExtraDelayTime() const { return _extraDelayTime; }

    // ---- Buyers ----
    void AddBuyerRef(VehicleBuyer& ai_Buyer);
    void RemoveBuyerRef(VehicleBuyer& ai_Buyer);
    // Unregisters the buyer and has it unloaded.
    void RemoveAndDeleteBuyer(VehicleBuyer& ai_Buyer);
    // Sends every buyer away; with notTheOneTalkinTo, not the one the player is talking to.
    void RemoveAllBuyersRef(bool notTheOneTalkinTo);
    const std::vector<engine::Ref<VehicleBuyer>>& Buyers() const { return _ai_buyers; }
    int NumberOfBuyers() const;
    // The first stand point no buyer occupies (none has a child), or null.
    engine::SceneObject* Get_EmptyStandPoint() const;
    void Toggle_AI_StandPoints(bool state);
    bool StandPointsHidden() const { return _standPointsHidden; }

    // ---- Sale state ----
    void VehicleRemovedFromSale(int vehicleBayIndex,
                                const std::function<void(engine::SceneObject&)>& callback);
    void RemoveAllBuyersRefAndDeleteVehicle(bool wasVehicleSold);

    // ---- Presentation ----
    void Change_VehicleOwnershipBadge_ActiveStatus(bool status);
    void Change_MiniMapElement_EnabledState(bool state);

    // ---- Placement ----
    void PlaceVehicleOnGround();
    void CheckIfInsideVehicleBay();

    // ---- Regions ----
    void TriggerEnter(engine::Collider& collider);
    void TriggerExit(engine::Collider& collider);
    void OnTriggerEnter(engine::Collider& other) override { TriggerEnter(other); }
    void OnTriggerExit(engine::Collider& other) override { TriggerExit(other); }

    std::string_view TypeName() const override { return "Vehicle"; }

protected:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Routine VehicleStartSequence();
    engine::Routine BuyerSchedule();
    void StartSchedule();
    void SpawnBuyer();
    void UpdateGroundContact();
    void FadeShadow(bool visible);
    void SendBuyersAway(bool spareTheOneTalkingTo);

    bool _vehicleReady = false;
    bool _onGround = true;
    bool _spawningBuyers = false;
    bool _firstBuyer = true;
    bool _spawnNextBuyer = false;
    bool _standPointsHidden = false;
    double _lastCustomerSpawnTime = 0.0;
    double _nextCustomerSpawnTime = 0.0;
    int _extraDelayTime = 0;
    std::uint64_t _groundCheckedStamp = 0;  // transform change stamp of the last ground ray
    bool _fallReported = false;             // a fall with nowhere to go back to was logged
    float _shadowVisibility = 1.0f;
    float _shadowAlpha = -1.0f;  // the sprite's own alpha, read once
    engine::TweenHandle _shadowFade;
    std::vector<engine::Ref<VehicleBuyer>> _ai_buyers;
};
