#pragma once
// AssetLoadHandler: places the characters and cars that come from the catalogue's asset
// references — the saved cars at start-up, the drivable or parked model of a car, street and
// meeting sellers with their cars (and a chair for a sitting seller), and buyers — and keeps a
// record of every instance with the load handle that produced it, so each can be released
// and destroyed later and no handle is left behind.
//
// Loads are asynchronous; the world may change while one is in flight. A seller's record is
// listed (marked in flight) and its spot reserved as soon as the seller routine starts; an
// unload in the meantime releases what is there and marks the record cancelled, and the
// routine then releases whatever it was loading and places nothing. A buyer whose car was sold
// or taken off sale before the buyer arrived is not placed. A car swap keeps the old car
// (hidden) until the new one is placed, and puts it back when the load fails.
//
// The parts that are not in the game yet are reached through `hooks`: the street-seller
// templates and the seller's own set-up, the buyer's set-up, and the skeleton the chair is
// fitted to. An empty hook skips its step with a log line.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "General/Enums.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/LoadOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AssetLoader;
class SceneObject;
}  // namespace engine
class EmptySpot;
class GamePlayManager;
class GarageHandler;
class Vehicle;

// One placed object that came from one load. The handle may be empty (a bought car whose
// seller's load failed to hand one over).
struct GeneralLoadedObject {
    engine::Ref<engine::SceneObject> mainObject;
    engine::LoadOperation operationHandle;
};

// One seller with what belongs to him. `chair` is empty for a standing seller; `vehicle` is
// emptied (and its handle handed over) when the player buys the car.
struct VendorLoadedObject {
    engine::Ref<engine::SceneObject> vendor;
    engine::Ref<engine::SceneObject> vehicle;
    engine::Ref<engine::SceneObject> chair;
    engine::LoadOperation operationHandle_vendor;
    engine::LoadOperation operationHandle_vehicle;
    engine::LoadOperation operationHandle_chair;
    // The seller routine is still loading; its spot stays reserved until it ends.
    bool inFlight = false;
    // Released while in flight: the routine places nothing more.
    bool cancelled = false;
    engine::Ref<EmptySpot> spot;
};

class AssetLoadHandler : public engine::Component {
public:
    using ObjectCallback = std::function<void(engine::SceneObject&)>;
    using FailureCallback = std::function<void()>;

    struct SpawnEntry {
        int savedDataIndex = -1;
        int vehicleRegistryIndex = 0;
        engine::Ref<engine::SceneObject> parent;
    };

    // Steps that belong to parts not in the game yet.
    struct Hooks {
        // The street-seller references: the next seller template (GetVendor), empty for none.
        std::function<engine::AssetReference()> getVendor;
        // The street-seller references: the chair of a sitting seller.
        engine::AssetReference chair;
        // The seller's own set-up (AI_Vendor::Initialize), called when seller and car exist.
        std::function<void(engine::SceneObject& vendor, engine::SceneObject& car, EmptySpot& spot,
                           bool sitting, int scheduledMeetingCar)>
            initializeVendor;
        // The buyer's own set-up (AI_Buyer::Initialize).
        std::function<void(engine::SceneObject& buyer, Vehicle& vehicle, BuyerType buyerType)>
            initializeBuyer;
        // The root bone of the first skinned mesh under the seller, or null.
        std::function<engine::SceneObject*(engine::SceneObject& vendor)> findRootBone;
    };

    // The most saved cars one start places: the largest garage the game is built to run well,
    // and a bound on the start-up of a garage file grown far past it. The rest stay in the file.
    static constexpr std::size_t kMaxSavedVehiclesPlaced = 500;
    static constexpr float kInitialSpawnedDelay = 0.2f;
    static constexpr float kQueueClearDelay = 1.0f;
    static constexpr float kChairHeightLimit = 1.0f;
    static constexpr float kChairHeightOffset = 0.13f;
    static constexpr const char* kSpawnRoutine = "SpawnListedVehicles";

    Hooks hooks;

    // ---- Start-up ----
    void AddVehicleForSpawn(int savedDataIndex, int vehicleRegistryIndex, engine::SceneObject* parent);
    void SpawnListedVehicles();
    const std::vector<SpawnEntry>& VehiclesToSpawn() const { return _vehiclesToSpawn; }

    // ---- Cars ----
    // The failure callback is told when nothing could be placed (unknown catalogue index,
    // failed load); it may be empty.
    void LoadAndInstantiateControllableVehicle(int savedDataIndex, int vehicleRegistryIndex, glm::vec3 pos,
                                               glm::vec3 angle, ObjectCallback action_callback,
                                               FailureCallback failed_callback = {});
    void LoadAndInstantiateVehicle(int savedDataIndex, int vehicleRegistryIndex, glm::vec3 pos,
                                   glm::vec3 angle, ObjectCallback action_callback,
                                   FailureCallback failed_callback = {});
    // Replaces a recorded car by its drivable (or parked) model at `pos` and `angle`. The old car
    // is hidden while the new one loads and unloaded once it is placed; if the load fails the old
    // car is shown again and `failed_callback` told, so the caller can give the player back
    // control. False (and nothing done) when the object is not a recorded car.
    bool SwapVehicle(engine::SceneObject& vehicleObject, bool controllable, glm::vec3 pos, glm::vec3 angle,
                     ObjectCallback action_callback, FailureCallback failed_callback);

    // ---- Characters ----
    void LoadAndInstantiateVendor(int vehicleRegistryIndex, EmptySpot& emptySpot, bool sitting,
                                  bool cheapVehicle, int scheduledMeetingCar);
    void LoadAndInstantiateBuyer(const engine::AssetReference& assetReference, Vehicle& vehicle,
                                 glm::vec3 pos, BuyerType buyerType);

    // ---- Ownership ----
    // Moves a bought car, with its load handle, out of its seller's record into _vehicles; a
    // car already in _vehicles stays as it is. False when neither holds it.
    bool VehiclePurchasedByPlayer(engine::SceneObject& vehicleObject);

    // ---- Unloading ----
    void Unload_Vehicle(engine::SceneObject& vehicleObject);
    void Unload_MeetingPointSeller(engine::SceneObject& sellerObject, bool deleteCar);
    void Unload_vendor(engine::SceneObject& vendorObject, bool deleteVehicle);
    void Unload_Vendors();
    void Unload_VendorsExcept(const std::vector<engine::SceneObject*>& vendors);
    void Unload_AI_Buyer(engine::SceneObject& ai_buyer_object);

    // ---- Joining the scene ----
    // Fills the garage's content-loader hooks and the game manager's spawn hook. Done in
    // OnCreate for the managers already published; call it for any created later.
    void ConnectGarageHooks(GarageHandler& garage);
    void ConnectGameManager(GamePlayManager& manager);

    // ---- Records (read-only) ----
    const std::vector<GeneralLoadedObject>& Vehicles() const { return _vehicles; }
    const std::vector<GeneralLoadedObject>& VehicleBuyers() const { return _vehicle_buyers; }
    const std::vector<std::shared_ptr<VendorLoadedObject>>& Vendors() const { return _vendors; }
    const std::vector<std::shared_ptr<VendorLoadedObject>>& MeetingPointVendors() const {
        return _vendors_meetingPoint;
    }
    // Car and buyer loads started and not yet completed.
    std::size_t PendingLoads() const { return _pendingLoads.size(); }
    // A seller routine is still filling `spot`.
    bool SpotReserved(const EmptySpot& spot) const;

    std::string_view TypeName() const override { return "AssetLoadHandler"; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    using VendorList = std::vector<std::shared_ptr<VendorLoadedObject>>;

    engine::AssetLoader& Loader() const;
    engine::SceneObject* SpawnedVehicleParent() const;
    engine::Routine SpawnListedVehiclesRoutine();
    bool PlaceSavedVehicle(const SpawnEntry& entry, engine::LoadOperation& handle);
    void LoadAndPlaceVehicle(bool controllable, int savedDataIndex, int vehicleRegistryIndex, glm::vec3 pos,
                             glm::vec3 angle, ObjectCallback action_callback,
                             FailureCallback failed_callback);
    void VehicleLoadCompleted(engine::LoadOperation handle, int savedDataIndex, int vehicleRegistryIndex,
                              glm::vec3 pos, glm::vec3 angle, const ObjectCallback& action_callback,
                              const FailureCallback& failed_callback);
    void BuyerLoadCompleted(engine::LoadOperation handle, engine::Ref<Vehicle> vehicle, glm::vec3 pos,
                            BuyerType buyerType);
    engine::Routine VendorRoutine(std::shared_ptr<VendorLoadedObject> record, int vehicleRegistryIndex,
                                  bool sitting, bool cheapVehicle, int scheduledMeetingCar);
    void FitChairToVendor(VendorLoadedObject& record);
    bool ForgetPending(const engine::LoadOperation& handle);
    // Releases a seller record; the car goes too with `deleteVehicle`, else it stays recorded.
    void UnloadAndDestroyVendor(VendorLoadedObject& record, bool deleteVehicle);
    void UnloadGeneralLoadedObject(GeneralLoadedObject& object, bool destroy);
    // Each ends with the request to let go of unused assets, also when nothing matched.
    void UnloadFirst(std::vector<GeneralLoadedObject>& list, engine::SceneObject& object);
    void UnloadFirstVendor(VendorList& list, engine::SceneObject& vendorObject, bool deleteVehicle);
    static bool TakeOverCar(VendorList& list, engine::SceneObject& car, GeneralLoadedObject& out);

    VendorList _vendors;
    VendorList _vendors_meetingPoint;
    std::vector<GeneralLoadedObject> _vehicles;
    std::vector<GeneralLoadedObject> _vehicle_buyers;
    std::vector<SpawnEntry> _vehiclesToSpawn;
    // Handles of car and buyer loads in flight, and of the start-up load being waited for.
    std::vector<engine::LoadOperation> _pendingLoads;
};
